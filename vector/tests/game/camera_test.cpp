#include "zorv_vector/game/camera.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "support/game_fixture.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/level.hpp"

namespace {

using namespace game_fixture;
using zorv_vector::game::Vec;
namespace camera = zorv_vector::game::camera;

TEST(Camera, ClampAxisKeepsTheViewInsideOrCentresItInANarrowRoom) {
  struct Case {
    float centre, half, extent, extra, expected;
  };
  const Case cases[] = {
      {1000.0f, 640.0f, 3000.0f, 0.0f, 1000.0f},  // inside
      {100.0f, 640.0f, 3000.0f, 0.0f, 640.0f},    // the left edge
      {2900.0f, 640.0f, 3000.0f, 0.0f, 2360.0f},  // the right edge
      {2900.0f, 360.0f, 3000.0f, 96.0f, 2736.0f}, // may show 96 below the bottom
      {50.0f, 640.0f, 1000.0f, 0.0f, 500.0f},     // narrower than the view: the middle
      {9.0f, 360.0f, 600.0f, 96.0f, 348.0f},      // lower than the view: (600 + 96) / 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera::clamp_axis(c.centre, c.half, c.extent, c.extra), c.expected)
        << c.centre << " " << c.half << " " << c.extent;
  }
}

struct CameraTest : ::testing::Test {
  Game g = scripted_game();

  void SetUp() override {
    versus(g, CharacterKind::Dusko, CharacterKind::Pelton, 0, 0);
    for (auto& f : g.fighters) f.mover.vel = Vec{0.0f, 0.0f};
  }
  void place(std::size_t i, float x, float y) { g.fighters[i].mover.pos = Vec{x, y}; }
};

TEST_F(CameraTest, OneStandingFighterIsFramedAtTheClosestZoom) {
  g.eliminated[1] = true;
  place(0, 9000.0f, 2000.0f);
  // Standing still, Dusko's body asks for a floor of 0.6 (90 / 76 - 0.6) + 0.6.
  EXPECT_FLOAT_EQ(g.run_zoom_floor(), 0.6f * (90.0f / 76.0f - 0.6f) + 0.6f);
  EXPECT_EQ(g.speed_zoom_out(), 1.0f);
  // 518.4 / 200 would be 2.592; the framing never goes beyond 1.9.
  const auto t = g.camera_target();
  EXPECT_EQ(t.zoom, 1.9f);
  EXPECT_EQ(t.centre.x, 9000.0f);
  EXPECT_FLOAT_EQ(t.centre.y, 2000.0f - 100.8f / 1.9f);
}

TEST_F(CameraTest, FightersTooFarApartAreLeftForFighterZeroWithALimitedLead) {
  place(0, 2000.0f, 2000.0f);
  place(1, 20000.0f, 2000.0f);
  g.fighters[0].mover.vel = Vec{2000.0f, 0.0f};
  const float floor = g.run_zoom_floor();
  // Running at 2000 against a run speed of 600 and a top speed of 1800:
  // the floor is Dusko's body term alone.
  EXPECT_FLOAT_EQ(floor, 90.0f / 76.0f);
  EXPECT_FLOAT_EQ(g.speed_zoom_out(), std::exp(-1400.0f / 600.0f));
  const auto t = g.camera_target();
  EXPECT_EQ(t.zoom, floor);
  EXPECT_FLOAT_EQ(t.centre.x, 2000.0f + 0.45f * 640.0f / floor);
  EXPECT_FLOAT_EQ(t.centre.y, 2000.0f - 100.8f / floor);
}

TEST_F(CameraTest, ANarrowLowRoomIsShownFromItsMiddle) {
  g.level = zorv_vector::level::parse(zorv_core::world::FALLBACK_MAP);
  const std::array kinds{CharacterKind::Dusko, CharacterKind::Pelton};
  g.spawn_fighters(kinds);
  const auto t = g.camera_target();
  EXPECT_EQ(t.centre.x, 480.0f / 2.0f);
  EXPECT_EQ(t.centre.y, (192.0f + 96.0f) / 2.0f);
}

TEST_F(CameraTest, TheKnockoutCentresOnTheLoserAndClosesIn) {
  place(0, 5000.0f, 2000.0f);
  place(1, 5600.0f, 1900.0f);
  const float fighting = g.camera_target().zoom;
  g.app.phase = Phase::Knockout;
  g.knocked_out = 1;
  const auto t = g.camera_target();
  EXPECT_FLOAT_EQ(t.zoom, std::fmin(1.3f * fighting, std::fmax(fighting, 2.4f)));
  EXPECT_EQ(t.centre.x, 5600.0f);
  EXPECT_FLOAT_EQ(t.centre.y, 1900.0f - 100.8f / t.zoom);

  // A super cut closes in by 1.25 and drops the lead.
  g.app.phase = Phase::Fighting;
  g.fighters[0].mover.vel = Vec{400.0f, 0.0f};
  g.super_cut = zorv_core::fight::super_cut::SuperCut{0, 1, g.fighters[0].mover.pos, 0.0f};
  const auto cut = g.camera_target();
  EXPECT_FLOAT_EQ(cut.centre.x, 5300.0f);
}

TEST_F(CameraTest, SpringsFollowTheTargetFromRestAndZoomOutFasterThanIn) {
  place(0, 5000.0f, 2000.0f);
  place(1, 5300.0f, 2000.0f);
  g.snap_camera();
  EXPECT_EQ(g.camera, g.camera_target().centre);
  EXPECT_EQ(g.camera_velocity, (Vec{0.0f, 0.0f}));
  EXPECT_EQ(g.zoom_velocity, 0.0f);

  place(1, 5900.0f, 2000.0f);
  const auto target = g.camera_target();
  const Vec start = g.camera;
  const float start_zoom = g.zoom;
  ASSERT_LT(target.zoom, start_zoom);
  g.update_camera(STEP);
  EXPECT_GT(g.camera.x, start.x);
  EXPECT_LT(g.camera.x, target.centre.x);
  EXPECT_LT(g.zoom, start_zoom);
  const float out_share = (start_zoom - g.zoom) / (start_zoom - target.zoom);

  // The same distance back in takes the slower spring.
  g.zoom = target.zoom - (start_zoom - target.zoom);
  g.zoom_velocity = 0.0f;
  const float before = g.zoom;
  g.update_camera(STEP);
  const float in_share = (g.zoom - before) / (target.zoom - before);
  EXPECT_GT(out_share, in_share);

  for (int i = 0; i < 600; ++i) g.update_camera(STEP);
  EXPECT_NEAR(g.camera.x, target.centre.x, 0.01f);
  EXPECT_NEAR(g.zoom, target.zoom, 1e-4f);
}

// How fighter 0, the lead of a player's match and of a watched one, fared
// in the camera's view over a run of steps while it stood.
struct Framing {
  int outside = 0;  // steps with part of its body outside the view
  int beyond = 0;   // steps it was lower than the view may go
  int falling = 0;  // steps it fell faster than 480 pixels a second
};

// Fighter 0 on the first arcade stage against a computer, steered by the
// keys (`player`) or by its own computer brain in a watched party, over
// `steps` steps: a player runs after its foe, runs off at random, jumps,
// drops through platforms and stands idle, in stretches of a third to one
// and a half seconds. Every knockout starts the match over.
Framing frame_fighter_zero(bool player, int steps) {
  Game g = scripted_game();
  const auto area = zorv_core::arcade::LADDER[0].area_ref();
  const auto start = [&] {
    if (player) {
      versus(g, CharacterKind::Dusko, CharacterKind::TurboMechaKestri, area.world, area.area);
    } else {
      const std::array kinds{CharacterKind::Dusko, CharacterKind::TurboMechaKestri};
      party_of_computers(g, kinds, area.world, area.area);
    }
  };
  start();
  zorv_core::math::Rng rng(2463534242u);
  const auto draw = [&rng](std::uint32_t n) { return rng.next() % n; };
  Framing out;
  int left = 0;
  std::uint32_t doing = 0;
  for (int i = 0; i < steps; ++i) {
    if (player) {
      if (left-- <= 0) {
        doing = draw(6);
        left = 20 + static_cast<int>(draw(70));
      }
      for (const Key k : {Key::KeyA, Key::KeyD, Key::KeyS, Key::Space}) release(g, k);
      const float me = g.fighters[0].mover.pos.x;
      const bool right = doing == 1 || (doing == 3 && g.fighters[1].mover.pos.x > me) || (doing == 5 && draw(2) == 0);
      const bool left_key = doing == 2 || (doing == 3 && !right);
      if (right) hold(g, Key::KeyD);
      if (left_key) hold(g, Key::KeyA);
      if (doing == 4) hold(g, Key::KeyS);
      if ((doing == 3 && left % 25 < 2) || (doing == 4 && left % 10 < 2) || (doing == 5 && left % 18 < 2)) {
        hold(g, Key::Space);
      }
    }
    g.tick(STEP);
    const auto& f = g.fighters[0].mover;
    const Vec half_view{640.0f / g.zoom, 360.0f / g.zoom};
    const Vec lo = g.camera - half_view;
    const Vec hi = g.camera + half_view;
    constexpr float e = 1e-2f;
    const bool inside = f.pos.x - f.half_w >= lo.x - e && f.pos.x + f.half_w <= hi.x + e &&
                        f.pos.y - f.half_h >= lo.y - e && f.pos.y + f.half_h <= hi.y + e;
    if (g.fighters[0].hp <= 0.0f) {
      // Knocked out, it is no longer the one the camera keeps.
    } else if (f.pos.y + f.half_h > g.level.size.y + 96.0f) {
      ++out.beyond;
    } else if (!inside) {
      ++out.outside;
    }
    if (f.vel.y > 480.0f) ++out.falling;
    if (g.app.phase != Phase::Fighting && g.app.phase != Phase::Rush) start();
  }
  return out;
}

TEST(CameraFraming, ALongFightKeepsFighterZeroInView) {
  for (const bool player : {true, false}) {
    const Framing f = frame_fighter_zero(player, 12000);
    SCOPED_TRACE(player ? "a player" : "watched");
    // The run does fall: off ledges and through platforms.
    EXPECT_GT(f.falling, 1000);
    EXPECT_EQ(f.outside, 0);
    EXPECT_EQ(f.beyond, 0);
  }
}

TEST_F(CameraTest, TheLeadIsThePlayerTheWatchedFighterOrTheFirstStanding) {
  EXPECT_EQ(g.camera_lead(), 0u);
  g.fighters[0].hp = 0.0f;  // the player is down: the rival
  EXPECT_EQ(g.camera_lead(), 1u);

  Game watched = scripted_game();
  const std::array kinds{CharacterKind::Dusko, CharacterKind::Pelton, CharacterKind::Kestri};
  party_of_computers(watched, kinds);
  EXPECT_EQ(watched.camera_lead(), 0u);
  watched.app.spectate.camera = 2;  // following the second computer
  EXPECT_EQ(watched.camera_lead(), 1u);
}

TEST_F(CameraTest, AFallingLeadIsKeptJustInsideTheView) {
  place(0, 5000.0f, 2000.0f);
  place(1, 5300.0f, 2000.0f);
  g.snap_camera();
  const float half_h = g.fighters[0].mover.half_h;
  // Far below the view: the view comes down until the body's bottom meets
  // its edge, and no further; the springs keep their state.
  g.camera_velocity = Vec{5.0f, 7.0f};
  place(0, 5000.0f, g.camera.y + 500.0f);
  ASSERT_LT(g.fighters[0].mover.pos.y + half_h, g.level.size.y + 96.0f);
  const Vec before = g.camera;
  g.keep_lead_in_view();
  EXPECT_EQ(g.camera.x, before.x);
  EXPECT_FLOAT_EQ(g.camera.y + 360.0f / g.zoom, g.fighters[0].mover.pos.y + half_h);
  EXPECT_EQ(g.camera_velocity, (Vec{5.0f, 7.0f}));
  // Inside, nothing moves.
  const Vec kept = g.camera;
  g.keep_lead_in_view();
  EXPECT_EQ(g.camera, kept);
}

}  // namespace
