#include "zorv_pixel/menu/practice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "menu/probe.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/tutorial/practice.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace {

using namespace zorv_pixel::menu;
using paint::Rect;
using paint::Rgba;
using zorv_core::app::App;
using zorv_core::roster::CharacterKind;
using zorv_core::tutorial::KeyHint;
using zorv_core::tutorial::Tutorial;
using zorv_core::tutorial::View;
using zorv_pixel::renderer::Canvas;
using zorv_pixel_test::menu::filled;
using zorv_pixel_test::menu::same;
using zorv_pixel_test::menu::shows;

constexpr Rgba MARK{90, 120, 150, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

std::int32_t width_of(std::string_view text) { return zorv_pixel::font::text_width(text, 1); }

// A silent App in How to Play with a practice at a lesson, its fighters
// out of the way unless a test puts them back.
struct Screen {
  const zorv_pixel_test::CodeArt art;
  const zorv_pixel::view::View view = zorv_pixel_test::tiny_view();
  App app = App::silent();

  explicit Screen(std::size_t lesson = 2) {
    app.phase = zorv_core::flow::Phase::Tutorial;
    app.practice.emplace(CharacterKind::Dusko, 1.0f);
    app.practice->tutorial = Tutorial::at(lesson);
    app.practice->dummy.reset();
    app.practice->player.mover.pos = {-1000.0f, -1000.0f};
  }
  zorv_core::tutorial::practice::Practice& practice() { return *app.practice; }
  Canvas paint(float time = 0.0f) const {
    Canvas c = filled(320, 176, MARK);
    practice::tutorial(c, MenuContext{app, view, time});
    return c;
  }
  Canvas overlays(const View& v, float time = 0.0f, Rgba background = MARK) const {
    Canvas c = filled(320, 176, background);
    practice::lesson_overlays(c, MenuContext{app, view, time}, v);
    return c;
  }
};

View lesson_view(std::uint8_t stage) {
  View v;
  v.title = "Jump";
  v.text = "Press Jump to leave the ground.";
  v.hints = {KeyHint{zorv_core::input::KeyAction::Jump, "Jump", "Space"}};
  v.skip_keys = "Tab";
  v.back_keys = "Esc";
  v.index = 4;
  v.stage = stage;
  return v;
}

TEST(PracticeScreen, OnlyALoadingCardWithoutAPractice) {
  Screen s;
  s.app.practice.reset();
  s.app.tutorial_menu = true;  // no pause menu either
  Canvas expected = filled(320, 176, MARK);
  expected.fill({24, 20, 48, 255});
  widgets::caption(expected, 84, "Loading...", WHITE);
  EXPECT_TRUE(same(s.paint(), expected));
}

TEST(PracticeScreen, WorldPointsLandTwelvePixelsATile) {
  EXPECT_EQ(practice::screen_point(0.0f, 0.0f, 12.0f, 6.0f), (paint::Point{16, 16}));
  EXPECT_EQ(practice::screen_point(2.0f, 2.0f, 12.0f, 6.0f), (paint::Point{40, 40}));
  EXPECT_EQ(practice::screen_point(12.5f, 6.0f, 12.0f, 6.0f), (paint::Point{166, 88}));
  EXPECT_EQ(practice::screen_point(NAN, 1e30f, 0.0f, 0.0f), (paint::Point{0, INT32_MAX}));
}

// Grass caps solid and breakable tiles under open sky (the map's edge
// too) or a platform, never under a slope, a breakable or a solid tile; a
// slope's lowest grass pixel shows on the row below unless a tile there
// covers it; a platform leaves the rows under its plank open.
TEST(PracticeScreen, TilesCapsAndSlopeEnds) {
  Screen s;
  auto& p = s.practice();
  p.level = zorv_core::level::Level::parse(
      "=./B\\#\n"
      "#/##.#\n"
      "##B...\n",
      1.0f);
  // Tile (0, 0) at pixel (100, 70).
  p.camera = {5.0f, 1.5f};
  const Canvas c = s.paint();
  constexpr Rgba EARTH{160, 104, 48, 255};
  constexpr Rgba EDGE{104, 64, 24, 255};
  constexpr Rgba GRASS{60, 176, 48, 255};
  constexpr Rgba GRASS_LIGHT{138, 208, 131, 255};
  constexpr Rgba PLANK_LIGHT{244, 224, 176, 255};
  constexpr Rgba PLANK{232, 192, 96, 255};
  constexpr Rgba PLANK_SHADE{139, 115, 58, 255};
  const auto at = [](std::int32_t col, std::int32_t row, std::int32_t i, std::int32_t j) {
    return std::pair{100 + 12 * col + i, 70 + 12 * row + j};
  };
  struct Case {
    std::pair<std::int32_t, std::int32_t> pixel;
    Rgba colour;
    const char* what;
  };
  const Case cases[] = {
      {at(0, 0, 5, 0), PLANK_LIGHT, "plank highlight"},
      {at(0, 0, 5, 2), PLANK, "plank"},
      {at(0, 0, 5, 4), PLANK_SHADE, "plank shade"},
      {at(0, 1, 5, 0), GRASS_LIGHT, "cap under a platform"},
      {at(0, 1, 5, 2), GRASS, "cap under a platform"},
      {at(3, 0, 3, 0), GRASS_LIGHT, "cap at the map's top edge"},
      {at(3, 0, 3, 6), EDGE, "breakable seam"},
      {at(3, 0, 6, 4), EDGE, "breakable seam"},
      {at(2, 1, 3, 0), EARTH, "no cap under a slope"},
      {at(3, 1, 3, 0), EARTH, "no cap under a breakable"},
      {at(5, 1, 3, 0), EARTH, "no cap under a solid"},
      {at(5, 1, 11, 5), EDGE, "right edge"},
      {at(5, 1, 5, 11), EDGE, "bottom edge"},
      {at(2, 1, 0, 0), EARTH, "a slope's end covered by the tile below"},
      {at(1, 2, 0, 0), EARTH, "a slope's end covered by the tile below"},
      {at(4, 1, 11, 0), GRASS, "a slope's end on the open row below"},
      {at(4, 0, 5, 5), GRASS, "falling slope's grass"},
      {at(4, 0, 2, 9), EARTH, "falling slope's earth"},
      {at(1, 1, 10, 6), EARTH, "rising slope's earth"},
  };
  for (const Case& k : cases) EXPECT_EQ(c.at(k.pixel.first, k.pixel.second), k.colour) << k.what;
  // The sky shows under the plank and above the rising slope.
  for (const auto& [x, y] : {at(0, 0, 5, 7), at(1, 1, 2, 2)}) {
    const Rgba sky = c.at(x, y);
    EXPECT_GT(sky.b, sky.r) << x << "," << y;
  }
}

// Shots of 1.2 and 2.4 pixels still show with radius 2, one of 3 with 3,
// each in a black ring.
TEST(PracticeScreen, ProjectilesAsRingedDiscs) {
  for (const auto& [radius, r] : {std::pair{0.1f, 2}, std::pair{0.2f, 2}, std::pair{0.25f, 3}}) {
    Screen s;
    auto& p = s.practice();
    zorv_core::fight::projectile::Projectile shot;
    shot.pos = p.camera;
    shot.half = {radius, radius / 2.0f};
    shot.life = 1.0f;
    shot.colour = {250, 40, 200, 255};
    p.projectiles = {shot};
    const Canvas c = s.paint();
    EXPECT_EQ(c.at(160 + r, 88), (Rgba{250, 40, 200, 255})) << radius;
    EXPECT_EQ(c.at(160 + r + 1, 88), (Rgba{0, 0, 0, 255})) << radius;
    EXPECT_NE(c.at(160 + r + 2, 88), (Rgba{0, 0, 0, 255})) << radius;
  }
}

TEST(PracticeScreen, ANegativeClockAnimatesAsTickZero) {
  Screen s;
  s.practice().player.mover.pos = s.practice().camera;
  s.practice().clock = 0.0f;
  const Canvas at_zero = s.paint();
  s.practice().clock = -3.0f;
  EXPECT_TRUE(same(s.paint(), at_zero));
}

// Paused, the arena stays under the pause menu and nothing of the lessons
// shows: the same frame whatever the lesson runner is doing.
TEST(PracticeLessons, PausingHidesTheLessons) {
  Screen s(1);  // Run: a speed bar and a held rule
  s.practice().player.mover.pos = s.practice().camera;
  s.app.tutorial_menu = true;
  s.app.menu_row = 3;  // a selected first row's ring would cross the heading
  const Canvas paused = s.paint();
  s.practice().tutorial.hold_time = 0.2f;
  s.practice().tutorial.cheer_time = 0.5f;
  EXPECT_TRUE(same(s.paint(), paused));
  s.app.tutorial_menu = false;
  EXPECT_FALSE(same(s.paint(), paused));
  EXPECT_TRUE(shows(paused, {160 - width_of("PAUSE"), 20}, "PAUSE", WHITE, 2));
}

// The header is ten pixels shorter without key hints.
TEST(PracticeLessons, HeaderHeightByLinesAndHints) {
  View v = lesson_view(0);
  const std::string three_lines = std::string(45, 'a') + " " + std::string(45, 'b') + " " + std::string(45, 'c');
  v.text = three_lines;
  EXPECT_EQ(practice::teaching_boxes(v), (std::vector<practice::LayoutBox>{{"header", {0, 0, 320, 50}}}));
  v.hints.clear();
  EXPECT_EQ(practice::teaching_boxes(v), (std::vector<practice::LayoutBox>{{"header", {0, 0, 320, 40}}}));

  // The rule lies on the header's last row.
  Screen s;
  const Canvas c = s.overlays(v);
  EXPECT_EQ(zorv_pixel_test::menu::row_marks(c, 39, 0, 319, {120, 104, 190, 255}), std::string(320, '#'));
}

// "Skip" goes during the done flash and "Pause" keeps ending on column 314.
TEST(PracticeLessons, PromptsEndAtTheRightEdge) {
  Screen s;
  const auto skip_at = 302 - (width_of("Skip") + width_of("Tab") + width_of("Pause") + width_of("Esc") + 20) +
                       width_of("Tab") + 6 + 4;
  const Canvas teaching = s.overlays(lesson_view(0));
  const Canvas done = s.overlays(lesson_view(1));
  EXPECT_TRUE(shows(teaching, {skip_at, 2}, "Skip", WHITE));
  EXPECT_FALSE(shows(done, {skip_at, 2}, "Skip", WHITE));
  for (const Canvas* c : {&teaching, &done}) EXPECT_TRUE(shows(*c, {314 - width_of("Pause"), 2}, "Pause", WHITE));
  // The fifth lesson's count follows the title.
  EXPECT_TRUE(shows(teaching, {6 + width_of("Jump") + 4, 3}, "5 / 21", {180, 172, 220, 255}));
}

TEST(PracticeLessons, ProgressBarFill) {
  Screen s;
  View v = lesson_view(0);
  const std::int32_t h = 9 * 1 + 22;
  constexpr Rgba TROUGH{40, 36, 56, 255};
  const auto trough_columns = [&](float progress) {
    v.progress = progress;
    const Canvas c = s.overlays(v);
    if (c.at(119, h - 4) != Rgba{0, 0, 0, 255}) return -1;  // no frame
    std::int32_t n = 0;
    for (std::int32_t x = 120; x < 200; ++x) n += c.at(x, h - 2) == TROUGH ? 1 : 0;
    return n;
  };
  EXPECT_EQ(trough_columns(0.0f), -1);
  EXPECT_EQ(trough_columns(NAN), -1);
  EXPECT_EQ(trough_columns(0.004f), 80);
  EXPECT_EQ(trough_columns(0.5f), 40);
  EXPECT_EQ(trough_columns(1.7f), 0);
}

// "NICE!" at scale 3 while more than half the flash is left, then 2; the
// white veil over everything is the flash times 50 in alpha.
TEST(PracticeLessons, DoneFlash) {
  Screen s;
  View v = lesson_view(1);
  const float gold_time = 3.0f * 3.14159265f / 28.0f;  // sin(14 t) = -1: plain gold
  const auto veiled_gold = [](std::uint8_t alpha) {
    Canvas one = filled(1, 1, {255, 216, 96, 255});
    paint::blend_rect(one, {0, 0, 1, 1}, {255, 255, 255, alpha});
    return one.at(0, 0);
  };
  v.cheer = 0.6f;
  EXPECT_TRUE(shows(s.overlays(v, gold_time), {160 - 3 * width_of("NICE!") / 2, 76}, "NICE!", veiled_gold(30), 3));
  v.cheer = 0.4f;
  EXPECT_TRUE(shows(s.overlays(v, gold_time), {160 - width_of("NICE!"), 76}, "NICE!", veiled_gold(20), 2));
  v.cheer = 1.0f;
  EXPECT_EQ(s.overlays(v, gold_time, {0, 0, 0, 255}).at(4, 120), (Rgba{50, 50, 50, 255}));
}

TEST(PracticeLessons, ReadingCard) {
  Screen s;
  View v = lesson_view(2);
  v.title = "Local Party";
  v.index = 20;
  const Canvas c = s.overlays(v);
  EXPECT_TRUE(shows(c, {160 - width_of("Local Party"), 19}, "Local Party", {255, 216, 96, 255}, 2));
  EXPECT_TRUE(shows(c, {298 - width_of("21 / 21"), 140}, "21 / 21", {180, 172, 220, 255}));
  // "Enter Finish" and "Esc Pause" centred together on column 160.
  const std::int32_t x0 = 160 - (width_of("Finish") + width_of("Enter") + width_of("Pause") + width_of("Esc") + 34) / 2;
  EXPECT_TRUE(shows(c, {x0 + width_of("Enter") + 6 + 4, 157}, "Finish", WHITE));
  EXPECT_TRUE(shows(c, {x0 + width_of("Enter") + 6 + width_of("Finish") + 18 + width_of("Esc") + 6 + 4, 157}, "Pause",
                    WHITE));
  EXPECT_FALSE(shows(c, {6, 3}, "Local Party", {255, 216, 96, 255}));  // no header
}

}  // namespace
