#include "zorv_vector/game/camera.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/game_fixture.hpp"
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

}  // namespace
