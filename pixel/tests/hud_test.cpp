/*
 * Checks the HUD's layout arithmetic and drawing: the scale and size picked from the window, the
 * widths of the speed bar, the short names, the rectangles of the 320 × 176 HUD, and the colours
 * of the bars. It also covers the blinking of low life, the emerald pips, the combo counter and
 * the phase banners, and writes two pictures. Queries are compared with exact numbers. Drawings
 * are checked either by colours at computed pixels, or byte for byte against a canvas drawn
 * directly with the font functions.
 */
#include "zorv_pixel/hud.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "zorv_pixel/font.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using game::Game;
using game::Pilot;
using hud::Block;
using zorv_core::roster::CharacterKind;
namespace pilot = game::pilot;

TEST(Hud, ScaleAndSizeFollowTheWindowHeight) {
  struct Case {
    std::uint32_t w, h, scale, hud_w, hud_h;
  };
  // At scale 2, a 1280 × 704 window gives a 640 × 352 HUD, and at scale 3, 1920 × 1080 gives 640 ×
  // 360. Short windows stay at scale 1, and a zero window still gives a 1 × 1 HUD.
  const Case cases[] = {
      {1280, 704, 2, 640, 352}, {1280, 186, 1, 1280, 186}, {1280, 187, 1, 1280, 187},
      {1920, 1080, 3, 640, 360}, {0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hud::hud_scale(c.w, c.h), c.scale) << c.h;
    EXPECT_EQ(hud::hud_size(c.w, c.h), (std::pair<std::uint32_t, std::uint32_t>{c.hud_w, c.hud_h})) << c.h;
  }
}

TEST(Hud, SpeedWidthsSplitAtTheTopSpeed) {
  using W = std::pair<std::uint32_t, std::uint32_t>;
  // The first width covers up to top speed, 53 columns; the second is the overdrive part beyond
  // it, at most 27 columns. Both round up: 0.5 × 53 = 26.5 gives 27, and 0.25 × 53 = 13.25 gives
  // 14. Shares above 1.5 are clamped, and shares of zero or below draw nothing.
  const std::pair<float, W> cases[] = {
      {1.0f, {53, 0}}, {1.25f, {53, 14}}, {1.5f, {53, 27}}, {3.0f, {53, 27}},
      {0.5f, {27, 0}}, {-0.5f, {0, 0}},   {0.0f, {0, 0}},
  };
  for (const auto& [share, widths] : cases) EXPECT_EQ(hud::speed_widths(share), widths) << share;
}

TEST(Hud, NamesAreCapitalsThatFitTheBlock) {
  const std::pair<CharacterKind, std::string_view> cases[] = {
      {CharacterKind::Dusko, "DUSKO"},
      {CharacterKind::TurboMechaKestri, "MECHA KESTRI"},
      {CharacterKind::Gravok, "GRAVOK"},
  };
  // Names are in capitals, and TurboMechaKestri is shortened so that it fits.
  for (const auto& [kind, name] : cases) EXPECT_EQ(hud::hud_name(kind), name);
}

TEST(Hud, LayoutQueriesOfTheSmallHud) {
  // Each character takes 6 columns at scale 1, less one at the end, so DUSKO is 6 × 5 − 1 = 29
  // wide. Right-side blocks end at column 316: 287 + 29.
  EXPECT_EQ(hud::name_rect(0, "DUSKO"), (hud::Rect{4, 4, 29, 7}));
  EXPECT_EQ(hud::name_rect(1, "DUSKO"), (hud::Rect{287, 4, 29, 7}));
  EXPECT_EQ(hud::name_rect(3, "MECHA KESTRI"), (hud::Rect{245, 144, 71, 7}));
  EXPECT_EQ(hud::super_rect(0), (hud::Rect{55, 25, 29, 7}));
  EXPECT_EQ(hud::super_rect(3), (hud::Rect{236, 165, 29, 7}));
  // Right-side bars fill from their outer edge at 316. Half of 80 columns starts at 276. A tiny
  // share still shows 1 column, and a negative share shows none.
  EXPECT_EQ(hud::filled_span(1, 0.5f), (hud::Span{276, 40}));
  EXPECT_EQ(hud::filled_span(2, 1.0f), (hud::Span{4, 80}));
  EXPECT_EQ(hud::filled_span(2, 0.001f), (hud::Span{4, 1}));
  EXPECT_EQ(hud::filled_span(3, -1.0f), (hud::Span{316, 0}));
}

// The colours of a canvas row between two columns.
std::vector<color::Rgba> row(const renderer::Canvas& c, std::int32_t y, std::int32_t from, std::int32_t to) {
  // Collects the colours from `from` up to, but not including, `to`.
  std::vector<color::Rgba> out;
  for (std::int32_t x = from; x < to; ++x) out.push_back(c.at(x, y));
  return out;
}

TEST(Hud, BarsFillFromTheOuterEdgeWithTheTrailBehind) {
  renderer::Canvas canvas(320, 176);
  const Block right = Block::at(1, 320, 176);
  // On the 80-column bar at 236 to 315, the 0.75 share reaches 60 columns from the outer edge and
  // the 0.5 share reaches 40. The trail therefore shows from 256 to 275, behind the value.
  right.bar(canvas, 8, 3, 0.75f, 0.5f, hud::LIFE);
  const std::int32_t y = right.y + 8;
  // 236..275 track, 256..275 trail, 276..315 value; a border around it.
  EXPECT_EQ(canvas.at(236, y), hud::TRACK);
  EXPECT_EQ(canvas.at(255, y + 2), hud::TRACK);
  EXPECT_EQ(canvas.at(256, y), hud::LIFE_TRAIL);
  EXPECT_EQ(canvas.at(275, y), hud::LIFE_TRAIL);
  EXPECT_EQ(canvas.at(276, y), hud::LIFE);
  EXPECT_EQ(canvas.at(315, y + 2), hud::LIFE);
  for (const std::int32_t x : {235, 316}) EXPECT_EQ(canvas.at(x, y + 1), hud::BORDER);
  // The border is one pixel all round: 82 columns wide, covering 235 to 316 on the rows above and
  // below.
  EXPECT_EQ(row(canvas, y - 1, 235, 317), std::vector<color::Rgba>(82, hud::BORDER));
  EXPECT_EQ(row(canvas, y + 3, 235, 317), std::vector<color::Rgba>(82, hud::BORDER));
  EXPECT_EQ(canvas.at(235, y + 4).a, 0);

  renderer::Canvas speed(120, 10);
  // The left-side bar runs from x = 10: the 53 normal columns end at 62, and 14 overdrive columns
  // follow up to 76.
  hud::draw_speed_bar(speed, 10, 4, 1.25f, false);
  EXPECT_EQ(speed.at(10, 4), hud::SPEED);
  EXPECT_EQ(speed.at(62, 5), hud::SPEED);
  EXPECT_EQ(speed.at(63, 4), hud::OVERDRIVE);  // over the top-speed mark
  EXPECT_EQ(speed.at(76, 4), hud::OVERDRIVE);
  EXPECT_EQ(speed.at(77, 4), hud::TRACK);
  renderer::Canvas slow(120, 10);
  hud::draw_speed_bar(slow, 10, 4, 0.2f, true);
  // The right-side bar spans 10 to 89. Its top-speed mark sits 53 columns from the right edge, at
  // 36, and its fill grows leftward from 89.
  EXPECT_EQ(slow.at(36, 4), hud::WHITE);  // the mark of a right-side bar
  // ceil(0.2 x 53) = 11 columns ending at the bar's right edge.
  EXPECT_EQ(slow.at(78, 4), hud::TRACK);
  EXPECT_EQ(slow.at(79, 4), hud::SPEED);
  EXPECT_EQ(slow.at(89, 5), hud::SPEED);
  EXPECT_EQ(slow.at(90, 5), hud::BORDER);
}

// Two humans, a computer and a dummy, one in each HUD corner.
Game four_fighters() {
  const std::vector<std::pair<CharacterKind, Pilot>> pairs{
      {CharacterKind::Dusko, pilot::Human{0}},
      {CharacterKind::TurboMechaKestri, pilot::Cpu{}},
      {CharacterKind::Kestri, pilot::Human{1}},
      {CharacterKind::Gravok, pilot::Dummy{}},
  };
  return Game::party(level::Level::demo().value(), pairs);
}

TEST(Hud, LowLifeBlinksAndTheSuperFormIsYellow) {
  Game g = four_fighters();
  // A 0.3 share of 250 health, low enough to show the low-life colour.
  g.fighters[0].hp = 0.3f * 250.0f;
  const Block b = Block::at(0, 320, 176);
  const auto life_at = [&](std::uint64_t ticks) {
    g.ticks = ticks;
    renderer::Canvas c(320, 176);
    hud::draw(c, g);
    return c.at(b.x, b.y + 8);
  };
  // Low life blinks six ticks red and six white: ticks 0 and 5 are red, 6 is white, 12 is red
  // again.
  EXPECT_EQ(life_at(0), hud::LOW_LIFE);
  EXPECT_EQ(life_at(5), hud::LOW_LIFE);
  EXPECT_EQ(life_at(6), hud::WHITE);
  EXPECT_EQ(life_at(12), hud::LOW_LIFE);
  g.fighters[0].super_time = 3.0f;
  // A super form overrides the blink with yellow. Healthy life shows the plain life colour.
  EXPECT_EQ(life_at(6), hud::YELLOW);
  g.fighters[0].super_time = 0.0f;
  g.fighters[0].hp = 200.0f;
  EXPECT_EQ(life_at(6), hud::LIFE);
}

TEST(Hud, EmeraldPipsCountFromTheOuterEdge) {
  const auto pips = [](std::uint8_t slot, std::uint8_t emeralds) {
    Game g = four_fighters();
    g.fighters[slot].emeralds = emeralds;
    renderer::Canvas c(320, 176);
    hud::draw(c, g);
    const Block b = Block::at(slot, 320, 176);
    // Samples the second column of each 4-column pip slot. Left blocks count from their left edge;
    // right blocks start 53 columns in, so their lit pips sit on the outer side.
    const std::int32_t first = b.right() ? b.x + 53 : b.x;
    std::string s;
    for (std::int32_t k = 0; k < 7; ++k) {
      const auto p = c.at(first + 4 * k + 1, b.y + 22);
      s += p == hud::EMERALD_LIT ? 'o' : p == hud::EMERALD_UNLIT ? '.' : ' ';
    }
    return s;
  };
  // With no emeralds, no pips are drawn at all, not even unlit ones.
  EXPECT_EQ(pips(0, 0), "       ");
  EXPECT_EQ(pips(0, 3), "ooo....");
  EXPECT_EQ(pips(1, 3), "....ooo");
  EXPECT_EQ(pips(3, 7), "ooooooo");
}

TEST(Hud, CombosShowFromTwoHitsOnTheAttackersSide) {
  Game g = four_fighters();
  renderer::Canvas plain(320, 176);
  hud::draw(plain, g);
  g.meters[2].chain = 1;
  renderer::Canvas one(320, 176);
  hud::draw(one, g);
  // A chain of one draws nothing: the canvas matches the plain HUD byte for byte.
  EXPECT_TRUE(std::equal(one.bytes().begin(), one.bytes().end(), plain.bytes().begin()));

  g.meters[2].chain = 12;
  g.fighters[2].rival = 1;  // hit by the top-right fighter
  renderer::Canvas twelve(320, 176);
  hud::draw(twelve, g);
  renderer::Canvas expected(320, 176);
  hud::draw(expected, four_fighters());
  const std::int32_t w = font::text_width("12 HITS", 1);
  for (const font::Point d : {font::Point{-1, 0}, font::Point{1, 0}, font::Point{0, -1}, font::Point{0, 1}}) {
    // The expected combo text is a black outline made from four one-pixel offsets, with the yellow
    // text on top. It ends 87 columns from the right edge on row 16, the side of attacker 1.
    font::blit(expected, {320 - w - 87 + d.x, 16 + d.y}, "12 HITS", 1, hud::BLACK);
  }
  font::blit(expected, {320 - w - 87, 16}, "12 HITS", 1, hud::YELLOW);
  EXPECT_TRUE(std::equal(twelve.bytes().begin(), twelve.bytes().end(), expected.bytes().begin()));
}

TEST(Hud, PhaseBannerByPhaseAndCountdown) {
  using zorv_core::flow::Phase;
  Game g = four_fighters();
  const auto banner = [&](Phase phase, float countdown, std::string_view text) {
    renderer::Canvas c(320, 176);
    hud::draw_phase(c, g, phase, countdown, text);
    return c;
  };
  const auto outlined = [](std::string_view text, std::int32_t scale, std::int32_t row, color::Rgba fill) {
    renderer::Canvas c(320, 176);
    // Banners are centred horizontally: 160 minus half the scaled text width.
    font::draw_outlined(c, {160 - scale * font::text_width(text, 1) / 2, row}, text, scale, fill, hud::BLACK);
    return c;
  };
  const auto same = [](const renderer::Canvas& a, const renderer::Canvas& b) {
    return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
  };
  // In the intro, a countdown of 1.0 shows the stage text and 0.5 shows FIGHT!. The knockout
  // banner is larger and yellow, and while fighting the stage text shows small at the top.
  EXPECT_TRUE(same(banner(Phase::Intro, 1.0f, "STAGE 1"), outlined("STAGE 1", 3, 58, hud::WHITE)));
  EXPECT_TRUE(same(banner(Phase::Intro, 0.5f, "STAGE 1"), outlined("FIGHT!", 3, 58, hud::WHITE)));
  EXPECT_TRUE(same(banner(Phase::Knockout, 0.0f, "STAGE 1"), outlined("K.O.!", 4, 58, hud::YELLOW)));
  EXPECT_TRUE(same(banner(Phase::Fighting, 0.0f, "FOREST 2"), outlined("FOREST 2", 1, 4, hud::WHITE)));
  g.outcome = game::outcome::Rush{};
  // A rush phase, or fighting with empty stage text, draws no banner at all.
  EXPECT_EQ(banner(Phase::Rush, 0.0f, "FOREST 2").opaque_count(), 0u);
  EXPECT_EQ(banner(Phase::Fighting, 0.0f, "").opaque_count(), 0u);
}

// A four-fighter HUD at 640 x 352 over a sky, in many states at once.
TEST(HudPicture, WritesAFourFighterHud) {
  Game g = four_fighters();
  auto& f = g.fighters;
  // The fighters are set to many states at once: low and trailing life, full energy, emeralds,
  // super form, powers, overdrive speed and a combo.
  f[0].hp = 60.0f;  // low life, blinking red
  g.meters[0].shown = 140.0f;  // the trail of recent damage
  f[0].energy = 100.0f;
  f[0].emeralds = 3;
  f[0].star = 4.0f;
  f[0].mover.vel.x = f[0].movement().top * 1.3f;
  f[1].power = zorv_core::fight::fighter::Power{zorv_core::fight::fighter::PowerForm::Fire, 40.0f};
  f[1].energy = 65.0f;
  f[1].emeralds = 7;
  f[1].super_time = 5.0f;
  f[1].mover.vel.x = f[1].movement().top * 0.6f;
  f[2].power = zorv_core::fight::fighter::Power{zorv_core::fight::fighter::PowerForm::Cape, 50.0f};
  f[2].hp = 150.0f;
  f[2].energy = 20.0f;
  f[2].star = 2.0f;
  g.meters[2].chain = 5;
  f[2].rival = 3;
  f[3].power = zorv_core::fight::fighter::Power{zorv_core::fight::fighter::PowerForm::Giant, 90.0f};
  f[3].energy = 100.0f;
  f[3].emeralds = 5;
  g.ticks = 2;

  renderer::Canvas canvas(640, 352);
  // A sky that brightens row by row, with green ground below.
  for (std::int32_t y = 0; y < 352; ++y) {
    canvas.fill_rect(0, y, 640, 1, color::rgb(90 + y / 8, 140 + y / 10, 200));
  }
  canvas.fill_rect(0, 300, 640, 52, color::rgb(70, 120, 60));
  font::reset_diagnostics();
  hud::draw(canvas, g);
  // Nothing in the full HUD overflows the canvas or lacks a glyph.
  EXPECT_EQ(font::diagnostics(), (font::Diagnostics{0, 0}));
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("hud-four-fighters", canvas).empty());

  renderer::Canvas ui(320, 176 * 3);
  ui.fill(color::rgb(60, 80, 110));
  renderer::Canvas frame(320, 176);
  for (const auto& [phase, countdown] : {std::pair{zorv_core::flow::Phase::Intro, 1.2f},
                                         std::pair{zorv_core::flow::Phase::Intro, 0.3f},
                                         std::pair{zorv_core::flow::Phase::Knockout, 0.0f}}) {
    frame.fill(color::rgb(60, 80, 110));
    hud::draw_phase(frame, g, phase, countdown, "DUNES 3");
    // Stacks the three banners: the early intro on top, FIGHT! in the middle and the knockout at
    // the bottom.
    const std::int32_t top = phase == zorv_core::flow::Phase::Knockout ? 352 : countdown > 1.0f ? 0 : 176;
    for (std::int32_t y = 0; y < 176; ++y) {
      for (std::int32_t x = 0; x < 320; ++x) ui.put(x, top + y, frame.at(x, y));
    }
  }
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("hud-phase-banners", ui).empty());
}

}  // namespace
