#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/view.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using color::Rgba;
using renderer::Canvas;
using surface::Layer;
using view::View;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::roster::CharacterKind;
using zorv_pixel_test::CodeArt;

using zorv_pixel_test::two_fighters;

TEST(PixelViewProjection, FitsThe320By176FrameToTheWindow) {
  game::Game g = two_fighters();
  g.camera.position = {10.0f, 5.0f};
  g.camera.zoom = 1.0f;
  const auto small = View::projection(g);
  EXPECT_EQ(small.scale, 16.0f);
  EXPECT_EQ(small.density, 1.0f);
  EXPECT_EQ(small.origin, (projection::Pixel{0, -8}));
  const auto big = View::projection_in(g, 1280, 704);
  EXPECT_EQ(big.scale, 64.0f);  // one cell is 64 pixels
  EXPECT_EQ(big.density, 4.0f);
  EXPECT_EQ(big.origin, (projection::Pixel{0, -32}));
  g.camera.zoom = 1.5f;
  g.shake_offset = {0.25f, 0.0f};
  const auto shaken = View::projection(g);
  EXPECT_EQ(shaken.scale, 24.0f);
  EXPECT_EQ(shaken.origin.x, 86);  // 10.25 x 24 - 160
}

TEST(PixelViewProjection, InterfaceScaleIsAWholeFactorOfAtLeastOne) {
  struct Case {
    std::uint32_t w, h, s;
  };
  for (const Case c : {Case{320, 176, 1}, Case{100, 50, 1}, Case{1280, 704, 4}, Case{1920, 1080, 6}, Case{1281, 705, 4}}) {
    EXPECT_EQ(view::ui_scale(c.w, c.h), c.s) << c.w << "x" << c.h;
  }
}

TEST(PixelView, WhoIsDrawn) {
  game::Game g = two_fighters();
  g.ticks = 4;
  EXPECT_TRUE(view::fighter_shown(g, 0));
  g.fighters[0].hp = 0.0f;
  EXPECT_FALSE(view::fighter_shown(g, 0));
  g.outcome = game::outcome::Knockout{1, 0};  // the loser stays in view
  EXPECT_TRUE(view::fighter_shown(g, 0));
  g.eliminated[1] = true;
  EXPECT_FALSE(view::fighter_shown(g, 1));
  EXPECT_FALSE(view::fighter_shown(g, 2));
  // Invulnerable fighters blink on bit 1 of the tick, unless a star runs.
  g.fighters[0].grace = 0.5f;
  for (std::uint64_t t = 0; t < 8; ++t) {
    g.ticks = t;
    EXPECT_EQ(view::fighter_shown(g, 0), (t & 2) == 0) << t;
  }
  g.fighters[0].star = 2.0f;
  EXPECT_TRUE(view::fighter_shown(g, 0));
}

// Projectiles without an image are shapes on the front layer; those with
// one are left to the quad plan.
TEST(PixelView, ShapesOfProjectilesWithoutAnImage) {
  CodeArt art;
  game::Game g = two_fighters();
  g.camera.position = {10.0f, 5.5f};
  g.camera.zoom = 1.0f;
  const Rgba green{40, 200, 60, 255};
  auto shot = [&](ProjectileKind kind, float a, float b) {
    Projectile p;
    p.kind = kind;
    p.pos = {10.0f, 5.5f};  // the layer's centre pixel (160, 88)
    p.half = {a, b};
    p.colour = {green.r, green.g, green.b, 255};
    p.life = 1.0f;
    return p;
  };
  const Rgba ink{0, 0, 0, 255}, none{};

  g.projectiles = {shot(ProjectileKind::Beam, 0.1f, 0.3f)};
  Layer bar(320, 176);
  View::draw_front(bar, g, 320, 176, 1);
  // Half-thickness 1, 4.8 pixels each way, rounded to 5.
  EXPECT_EQ(bar.at(160 + 5, 88), green);
  EXPECT_EQ(bar.at(160 - 5, 88), green);
  EXPECT_EQ(bar.at(160 + 6, 88), none);
  EXPECT_EQ(bar.at(160, 87), ink);
  EXPECT_EQ(bar.at(160, 89), ink);
  EXPECT_EQ(bar.at(160, 90), none);

  g.projectiles = {shot(ProjectileKind::Flame, 0.3f, 0.1f)};
  Layer ball(320, 176);
  View::draw_front(ball, g, 320, 176, 1);
  // An ink disc of radius 5.8 under a disc of radius 4.8.
  EXPECT_EQ(ball.at(164, 88), green);
  EXPECT_EQ(ball.at(165, 88), ink);
  EXPECT_EQ(ball.at(166, 88), none);

  g.projectiles = {shot(ProjectileKind::Fireball, 0.3f, 0.3f)};
  Layer image(320, 176);
  View::draw_front(image, g, 320, 176, 1);
  EXPECT_FALSE(image.touched());
}

TEST(PixelView, HudCanvasIsTheWindowOverTheHudScale) {
  game::Game g = two_fighters();
  struct Case {
    std::uint32_t h;
    std::size_t w_out, h_out;
  };
  for (const Case c : {Case{176, 1280, 176}, Case{704, 640, 352}, Case{720, 640, 360}, Case{1080, 426, 360},
                       Case{2160, 213, 360}}) {
    const Canvas hud = View::draw_hud(g, 1280, c.h);
    EXPECT_EQ(hud.width(), c.w_out) << c.h;
    EXPECT_EQ(hud.height(), c.h_out) << c.h;
  }
}

TEST(PixelView, LayersCompositeInWholeBlocksCentred) {
  const Rgba red{200, 0, 0, 255}, half{0, 0, 200, 128}, grey{50, 50, 50, 255};
  // The interface on a 1281 x 705 frame: scale 4 from the corner, one
  // column and one row left over.
  Canvas full(1281, 705);
  full.fill(grey);
  Canvas ui(320, 176);
  ui.fill(red);
  ui.put(1, 0, half);
  ui.put(2, 0, Rgba{});
  view::composite_ui(full, ui);
  EXPECT_EQ(full.at(0, 0), red);
  EXPECT_EQ(full.at(1279, 703), red);
  EXPECT_EQ(full.at(1280, 100), grey);
  EXPECT_EQ(full.at(100, 704), grey);
  EXPECT_EQ(full.at(4, 0), (Rgba{25, 25, 125, 255}));  // blended over grey
  EXPECT_EQ(full.at(8, 3), grey);                      // transparent: skipped

  // The HUD at scale 2, every visible pixel copied as it is.
  Canvas frame(1280, 704);
  Canvas hud(640, 352);
  hud.put(3, 4, half);
  view::composite_hud(frame, hud);
  for (const auto& [x, y] : {std::pair{6, 8}, std::pair{7, 9}}) EXPECT_EQ(frame.at(x, y), half);
  EXPECT_EQ(frame.at(8, 8), Rgba{});
  EXPECT_EQ(frame.opaque_count(), 4u);

  // Sampling down takes the middle pixel of each block.
  Canvas coded(1280, 704);
  for (std::int32_t y = 0; y < 704; ++y) {
    for (std::int32_t x = 0; x < 1280; ++x) {
      coded.put(x, y, Rgba{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), 0, 255});
    }
  }
  Canvas small(320, 176);
  view::sample_down(coded, small, 4);
  EXPECT_EQ(small.at(0, 0), coded.at(2, 2));
  EXPECT_EQ(small.at(319, 175), coded.at(1278, 702));
  EXPECT_EQ(small.at(100, 50), coded.at(402, 202));
}

TEST(PixelView, InterfaceShowsTheBossLineAndTheRushCounters) {
  game::Game g = two_fighters();
  Canvas empty(320, 176);
  View::draw_ui(empty, g);
  EXPECT_EQ(empty.opaque_count(), 0u);

  g.boss.emplace();
  g.boss->talk->time = 10.0f;  // the whole line shown
  Canvas line(320, 176);
  View::draw_ui(line, g);
  std::size_t above = 0, in_rows = 0;
  for (std::int32_t y = 0; y < 176; ++y) {
    for (std::int32_t x = 0; x < 320; ++x) {
      if (line.at(x, y).a == 0) continue;
      (y < 22 ? above : in_rows) += 1;
    }
  }
  EXPECT_EQ(above, 0u);
  EXPECT_GT(in_rows, 200u);
  // Half a second in, only 21 characters show: less ink.
  g.boss->talk->time = 0.5f;
  Canvas start(320, 176);
  View::draw_ui(start, g);
  EXPECT_LT(start.opaque_count(), line.opaque_count());
  EXPECT_GT(start.opaque_count(), 0u);

  g.boss.reset();
  g.outcome = game::outcome::Rush{};
  g.rush.rusher = 1;
  g.rush.foe = 0;
  g.rush.presses = {7, 12, 0, 0};
  Canvas rush(320, 176);
  View::draw_ui(rush, g);
  // The rusher's 12 presses centred on 80 and the foe's 7 on 240, at
  // scale 2: the left edge is the centre less 6n - 1 for n digits.
  Canvas want(320, 176);
  font::draw_outlined(want, {80 - 11, 58}, "12", 2, Rgba{255, 255, 255, 255}, Rgba{0, 0, 0, 255});
  font::draw_outlined(want, {240 - 5, 58}, "7", 2, Rgba{255, 255, 255, 255}, Rgba{0, 0, 0, 255});
  EXPECT_TRUE(std::ranges::equal(rush.bytes(), want.bytes()));
}

// A busy match on the processor and its front layer, written as pictures:
// a fighter in its cape, one charging, one flashing white, shapes, a clash
// and the boss's telegraph.
TEST(PixelView, DrawsABusyMatch) {
  CodeArt art;
  game::Game g = zorv_pixel_test::match_of({{CharacterKind::Dusko, game::pilot::Human{0}},
                                            {CharacterKind::TurboMechaKestri, game::pilot::Cpu{}},
                                            {CharacterKind::Tamble, game::pilot::Cpu{}},
                                            {CharacterKind::Gravok, game::pilot::Cpu{}}});
  g.fighters[0].power = zorv_core::fight::fighter::Power{zorv_core::fight::fighter::PowerForm::Cape, 70.0f};
  g.fighters[2].charging = true;
  g.fighters[3].hit_flash = 0.1f;
  g.boss.emplace();
  g.boss->state = zorv_core::fight::boss::STATE_ACTING;
  g.boss->move_time = 0.1f;
  Projectile beam;
  beam.kind = ProjectileKind::Beam;
  beam.pos = g.fighters[0].mover.pos + game::Vec{1.5f, -0.5f};
  beam.half = {1.2f, 0.15f};
  beam.colour = {120, 200, 255, 255};
  beam.life = 1.0f;
  g.projectiles.push_back(beam);
  zorv_core::fight::projectile::Clash clash;
  clash.point = g.fighters[1].mover.pos + game::Vec{0.0f, -1.5f};
  g.clashes.push_back(clash);

  const Canvas frame = View::draw_sized(g, 1280, 704);
  zorv_pixel_dev::save_canvas("view/busy-1280x704", frame);
  zorv_pixel_dev::save_canvas("view/busy-320x176", View::draw(g));
  Layer front(640, 352);
  View::draw_front(front, g, 1280, 704, 2);
  EXPECT_TRUE(front.touched());
  Canvas shown(640, 352);
  shown.fill(Rgba{40, 40, 60, 255});
  for (std::int32_t y = 0; y < 352; ++y) {
    for (std::int32_t x = 0; x < 640; ++x) {
      if (front.at(x, y).a > 0) shown.blend(x, y, front.at(x, y));
    }
  }
  zorv_pixel_dev::save_canvas("view/busy-front-layer", shown);

  // The flashing fighter is a white silhouette.
  const auto p = View::projection_in(g, 1280, 704);
  const auto centre = p.pixel(g.fighters[3].mover.pos.x, g.fighters[3].mover.pos.y);
  EXPECT_EQ(frame.at(centre.x, centre.y), (Rgba{255, 255, 255, 255}));
}

}  // namespace
