/*
 * Pins the pointer hit areas of each screen. targets(phase, mode, scroll) returns a screen's areas
 * in the order they are tried, and target_at and first_hit return the first area containing a
 * point. title_buttons, title_button and world_card must give the same rectangles as the hit
 * areas. neighbor picks the best-scoring rectangle in a direction, and practice_pause_row_at maps
 * a point to a pause row. The expected rectangles are written here as literals, so moving any
 * button means updating both places.
 */
#include "zorv_core/layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::layout::Direction;
using zorv_core::layout::HitArea;
using zorv_core::layout::Rect;
using zorv_core::layout::Target;
namespace layout = zorv_core::layout;
namespace target = zorv_core::layout::target;

// std::visit needs an overload for every Target alternative, so a new alternative without one here
// fails to compile.
std::string show(const Target& t) {
  struct Show {
    std::string operator()(const target::Row& r) const {
      return "Row(" + std::to_string(r.index) + ")";
    }
    std::string operator()(const target::Character& c) const {
      return "Character(" + std::to_string(c.tile) + ")";
    }
    std::string operator()(const target::Area& a) const {
      return "Area(" + std::to_string(a.world) + ", " + std::to_string(a.area) + ")";
    }
    std::string operator()(const target::Difficulty&) const { return "Difficulty"; }
    std::string operator()(const target::Start&) const { return "Start"; }
  };
  return std::visit(Show{}, t);
}

// Printing the rectangle with its target lets a failure name the exact area.
std::string show(const HitArea& h) {
  return "(" + std::to_string(h.rect.x) + ", " + std::to_string(h.rect.y) + ", " +
         std::to_string(h.rect.w) + ", " + std::to_string(h.rect.h) + ") -> " + show(h.target);
}

std::string show(const std::optional<Target>& t) { return t ? show(*t) : std::string("none"); }

HitArea row(float x, float y, float w, float h, std::size_t i) {
  return {{x, y, w, h}, target::Row{i}};
}
// Character tiles are always 166 by 188.
HitArea tile(float x, float y, std::size_t i) { return {{x, y, 166, 188}, target::Character{i}}; }
// An area chip is 270 by 24; Area{w, a} is area a of world w.
HitArea chip(float x, float y, std::size_t w, std::size_t a) {
  return {{x, y, 270, 24}, target::Area{w, a}};
}

// Seven title buttons in three bands: two 110 tall at y 323, two 72 tall at 438 and three 52 tall
// at 524.
const std::vector<HitArea> TITLE = {
    row(280, 323, 340, 110, 0), row(660, 323, 340, 110, 1), row(290, 438, 340, 72, 2),
    row(650, 438, 340, 72, 3),  row(335, 524, 190, 52, 4),  row(545, 524, 190, 52, 5),
    row(755, 524, 190, 52, 6),
};

// Two rows of four tiles, 182 apart across and 204 apart down.
const std::vector<HitArea> GRID = {
    tile(80, 126, 0), tile(262, 126, 1), tile(444, 126, 2), tile(626, 126, 3),
    tile(80, 330, 4), tile(262, 330, 5), tile(444, 330, 6), tile(626, 330, 7),
};
// Start and the difficulty bar share y 534. Start is tried first, and the two do not overlap,
// since Difficulty ends at 666 and Start begins at 682.
const HitArea START = {{682, 534, 90, 52}, target::Start{}};
const HitArea DIFFICULTY = {{366, 534, 300, 52}, target::Difficulty{}};

// Four world cards, 294 apart.
const std::vector<HitArea> CARDS = {
    row(64, 150, 270, 250, 0), row(358, 150, 270, 250, 1),
    row(652, 150, 270, 250, 2), row(946, 150, 270, 250, 3),
};
// Four chips, 27 apart, sit under each card in the card's column.
const std::vector<HitArea> CHIPS = {
    chip(64, 420, 0, 0),  chip(64, 447, 0, 1),  chip(64, 474, 0, 2),  chip(64, 501, 0, 3),
    chip(358, 420, 1, 0), chip(358, 447, 1, 1), chip(358, 474, 1, 2), chip(358, 501, 1, 3),
    chip(652, 420, 2, 0), chip(652, 447, 2, 1), chip(652, 474, 2, 2), chip(652, 501, 2, 3),
    chip(946, 420, 3, 0), chip(946, 447, 3, 1), chip(946, 474, 3, 2), chip(946, 501, 3, 3),
};

// Back is Row 14, one past the last scrollable row 13, and stays in the same place at any scroll.
const HitArea SETTINGS_BACK = row(510, 424, 260, 52, 14);

// Concatenates the parts in argument order, which is also the order in which the areas are tried.
std::vector<HitArea> join(std::vector<std::vector<HitArea>> parts) {
  std::vector<HitArea> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Every screen's hit areas, in the order they are tried.
TEST(Layout, EachScreenHasItsHitAreasInOrder) {
  struct Screen {
    std::string name;
    Phase phase;
    Mode mode;
    std::size_t scroll;
    std::vector<HitArea> expected;
  };
  using enum Phase;
  const auto with_bar = join({GRID, {START, DIFFICULTY}});
  const auto without_bar = join({GRID, {START}});
  const auto with_chips = join({CARDS, CHIPS});
  // Settings rows are 760 by 48 and 56 apart from y 140. At most five show, starting at the scroll
  // index.
  const auto settings_row = [](float y, std::size_t r) { return row(260, y, 760, 48, r); };
  const std::vector<HitArea> settings_top = {settings_row(140, 0),  settings_row(196, 1),
                                             settings_row(252, 2),  settings_row(308, 3),
                                             settings_row(364, 4),  SETTINGS_BACK};
  const std::vector<HitArea> settings_9 = {settings_row(140, 9),  settings_row(196, 10),
                                           settings_row(252, 11), settings_row(308, 12),
                                           settings_row(364, 13), SETTINGS_BACK};
  // From scroll 11 only rows 11 to 13 exist, so three rows show.
  const std::vector<HitArea> settings_11 = {settings_row(140, 11), settings_row(196, 12),
                                            settings_row(252, 13), SETTINGS_BACK};
  const std::vector<HitArea> two_buttons = {row(300, 551, 320, 78, 0), row(660, 551, 320, 78, 1)};
  // The largest size_t scroll must still give only the back row, so computing the end of the
  // visible range must not wrap.
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  const Screen screens[] = {
      {"boot", Boot, Mode::VersusCpu, 0, {row(400, 120, 340, 118, 0)}},
      {"title", Title, Mode::VersusCpu, 0, TITLE},
      {"characters, arcade", CharacterSelect, Mode::Arcade, 0, with_bar},
      {"characters, versus cpu", CharacterSelect, Mode::VersusCpu, 0, with_bar},
      {"characters, party", CharacterSelect, Mode::LocalParty, 0, with_bar},
      {"characters, training", CharacterSelect, Mode::Training, 0, without_bar},
      {"characters, how to play", CharacterSelect, Mode::HowToPlay, 0, without_bar},
      {"worlds, arcade", WorldSelect, Mode::Arcade, 0, CARDS},
      {"worlds, versus cpu", WorldSelect, Mode::VersusCpu, 0, with_chips},
      {"worlds, party", WorldSelect, Mode::LocalParty, 0, with_chips},
      {"worlds, training", WorldSelect, Mode::Training, 0, with_chips},
      {"settings, top", Settings, Mode::VersusCpu, 0, settings_top},
      {"settings, scrolled 9", Settings, Mode::Arcade, 9, settings_9},
      {"settings, scrolled 11", Settings, Mode::Arcade, 11, settings_11},
      {"settings, scrolled past the rows", Settings, Mode::Arcade, 14, {SETTINGS_BACK}},
      {"settings, absurd scroll", Settings, Mode::Arcade, huge, {SETTINGS_BACK}},
      {"paused",
       Paused,
       Mode::Arcade,
       0,
       {row(430, 280, 420, 70, 0), row(430, 368, 420, 70, 1), row(430, 456, 420, 70, 2)}},
      {"results", Results, Mode::Arcade, 0, two_buttons},
      {"continue", Continue, Mode::Arcade, 0, two_buttons},
      {"verdict",
       Verdict,
       Mode::LocalParty,
       0,
       {row(100, 561, 340, 78, 0), row(470, 561, 340, 78, 1), row(840, 561, 340, 78, 2)}},
  };
  for (const Screen& s : screens) {
    const auto got = layout::targets(s.phase, s.mode, s.scroll);
    // ASSERT stops this test on a count mismatch, before expected is indexed past its end.
    ASSERT_EQ(got.size(), s.expected.size()) << s.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], s.expected[i]) << s.name << " #" << i << ": got " << show(got[i])
                                       << ", want " << show(s.expected[i]);
    }
  }
}

TEST(Layout, ScreensWithoutPointerTargetsHaveNone) {
  using enum Phase;
  // Rush has no pointer targets in any mode, like the other listed phases.
  for (Phase p : {Gag, Lobby, Tutorial, Talk, Intro, Fighting, Rush, Knockout, Ending, Credits}) {
    for (std::size_t m = 0; m < zorv_core::flow::MODE_COUNT; ++m) {
      EXPECT_TRUE(layout::targets(p, static_cast<Mode>(m), 0).empty()) << static_cast<int>(p);
    }
  }
}

TEST(Layout, TitleButtonsAndWorldCardsMatchTheirTargets) {
  const auto buttons = layout::title_buttons();
  // The order of title_buttons matches the Row indices in TITLE.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i], TITLE[i].rect) << i;
    EXPECT_EQ(layout::title_button(i), TITLE[i].rect) << i;
  }
  for (std::size_t i = 0; i < CARDS.size(); ++i) {
    EXPECT_EQ(layout::world_card(i), CARDS[i].rect) << i;
  }
}

TEST(Layout, PointsOnEdgesHitAndJustOutsideMiss) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Rect r{400, 120, 340, 118};  // right edge 740, bottom edge 238
  struct Case {
    float x, y;
    bool inside;
  };
  // contains includes all four edges, x 400 to 740 and y 120 to 238 inclusive. The next float
  // outside misses, and NaN or infinite coordinates never hit.
  const Case cases[] = {
      {400, 120, true},  {740, 238, true},  {740, 120, true}, {400, 238, true}, {570, 179, true},
      {std::nextafter(740.0f, 1e9f), 200, false}, {500, std::nextafter(238.0f, 1e9f), false},
      {std::nextafter(400.0f, 0.0f), 200, false}, {500, std::nextafter(120.0f, 0.0f), false},
      {nan, 200, false}, {500, nan, false}, {nan, nan, false},
      {inf, 200, false}, {-inf, 200, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    // The Boot screen's single area is this same rectangle, so target_at must agree with contains.
    const auto hit = layout::target_at(Phase::Boot, Mode::Arcade, 0, c.x, c.y);
    EXPECT_EQ(hit.has_value(), c.inside) << c.x << ", " << c.y;
  }
}

TEST(Layout, PointerFindsTheTargetUnderIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Phase phase;
    Mode mode;
    std::size_t scroll;
    float x, y;
    std::optional<Target> want;
  };
  // Corners are inclusive: Arcade's is (280 + 340, 323 + 110) = (620, 433) and tile 7's is (626 +
  // 166, 330 + 188) = (792, 518). (700, 480) falls in chip (2, 2), x 652 to 922 and y 474 to 498,
  // and (1216, 400) is card 3's corner. At scroll 9 the first settings row, y 140 to 188, is Row
  // 9, and (600, 450) lies in back's x 510 to 770.
  const Case cases[] = {
      {Phase::Title, Mode::Arcade, 0, 620, 433, target::Row{0}},  // Arcade's bottom-right corner
      {Phase::Title, Mode::Arcade, 0, 640, 400, std::nullopt},        // between Arcade and Versus
      {Phase::Title, Mode::Arcade, 0, 945, 576, target::Row{6}},      // Quit's bottom-right corner
      {Phase::CharacterSelect, Mode::Training, 0, 792, 518, target::Character{7}},
      {Phase::CharacterSelect, Mode::Training, 0, 500, 560, std::nullopt},  // no bar in training
      {Phase::CharacterSelect, Mode::Arcade, 0, 500, 560, target::Difficulty{}},
      {Phase::CharacterSelect, Mode::Arcade, 0, 682, 534, target::Start{}},
      {Phase::WorldSelect, Mode::Arcade, 0, 700, 480, std::nullopt},  // chips only outside arcade
      {Phase::WorldSelect, Mode::VersusCpu, 0, 700, 480, target::Area{2, 2}},
      {Phase::WorldSelect, Mode::VersusCpu, 0, 1216, 400, target::Row{3}},
      {Phase::Settings, Mode::Arcade, 9, 300, 150, target::Row{9}},
      {Phase::Settings, Mode::Arcade, 9, 600, 450, target::Row{14}},
      {Phase::Settings, Mode::Arcade, 9, 300, 450, std::nullopt},  // beside the back row
      {Phase::Verdict, Mode::LocalParty, 0, 840, 639, target::Row{2}},
      {Phase::Fighting, Mode::Arcade, 0, 640, 360, std::nullopt},
      {Phase::Title, Mode::Arcade, 0, nan, 400, std::nullopt},
      {Phase::WorldSelect, Mode::VersusCpu, 0, 700, nan, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = layout::target_at(c.phase, c.mode, c.scroll, c.x, c.y);
    EXPECT_EQ(got, c.want) << static_cast<int>(c.phase) << " at " << c.x << ", " << c.y << ": got "
                           << show(got) << ", want " << show(c.want);
  }
}

TEST(Layout, FirstContainingAreaWins) {
  // Two overlapping areas sharing the edge x = 100; a third behind both.
  const std::vector<HitArea> areas = {
      {{0, 0, 100, 100}, target::Row{0}},
      {{100, 0, 100, 100}, target::Row{1}},
      {{0, 0, 300, 300}, target::Start{}},
  };
  // (100, 50) lies on the edge both rows share; Row 0 wins because it comes first.
  EXPECT_EQ(layout::first_hit(areas, 100, 50), Target{target::Row{0}});
  // (150, 100) sits on Row 1's bottom edge and outside Row 0.
  EXPECT_EQ(layout::first_hit(areas, 150, 100), Target{target::Row{1}});
  EXPECT_EQ(layout::first_hit(areas, 250, 250), Target{target::Start{}});
  // 301 is just past the large area's right edge at 300.
  EXPECT_EQ(layout::first_hit(areas, 301, 0), std::nullopt);
  EXPECT_EQ(layout::first_hit(areas, std::numeric_limits<float>::quiet_NaN(), 50), std::nullopt);
  // An empty list finds nothing.
  EXPECT_EQ(layout::first_hit({}, 0, 0), std::nullopt);
}

TEST(Layout, NeighborOnTheTitleScreen) {
  const auto buttons = layout::title_buttons();
  struct Case {
    std::size_t from;
    Direction direction;
    std::optional<std::size_t> want;
  };
  // A score adds the distance along the direction to four times the sideways offset between
  // centres, and the lowest score wins. Training's centre lies 76 above and 30 beside Settings'
  // centre, giving 76 + 4 * 30 = 196. Quit has nothing to its right, Credits nothing below, and
  // Arcade nothing above.
  const Case cases[] = {
      {4, Direction::Up, 2},  // Training 196 beats Arcade 252 and Versus 1772
      {6, Direction::Right, std::nullopt},
      {1, Direction::Left, 0},
      {0, Direction::Down, 2},
      {0, Direction::Right, 1},
      {2, Direction::Up, 0},
      {3, Direction::Down, 6},
      {5, Direction::Left, 4},
      {5, Direction::Down, std::nullopt},
      {0, Direction::Up, std::nullopt},
      {7, Direction::Up, std::nullopt},  // outside the list
  };
  for (const Case& c : cases) {
    const auto got = layout::neighbor(buttons, c.from, c.direction);
    EXPECT_EQ(got, c.want) << "from " << c.from << " direction " << static_cast<int>(c.direction);
  }
}

TEST(Layout, NeighborScoresAndTies) {
  // Seen from 0: 1 and 2 mirror each other straight up, 3 is nearer up,
  // 4 lies right, 5 lies left by only 1, 6 lies right and well up.
  const std::vector<Rect> rects = {
      {-5, -5, 10, 10},    // 0: centre (0, 0)
      {5, -105, 10, 10},   // 1: centre (10, -100), score 100 + 40
      {-15, -105, 10, 10}, // 2: centre (-10, -100), same score, higher index
      {5, -45, 10, 10},    // 3: centre (10, -40), score 40 + 40: the best upward
      {95, -5, 10, 10},    // 4: centre (100, 0)
      {-6, -5, 10, 10},    // 5: centre (-1, 0): left by exactly 1, not a candidate
      {195, -85, 10, 10},  // 6: centre (200, -80): right, 80 * 2.5 = 200 >= 80
  };
  EXPECT_EQ(layout::neighbor(rects, 0, Direction::Up), 3u);
  EXPECT_EQ(layout::neighbor(std::span(rects).first(3), 0, Direction::Up), 1u);  // tie: lower index
  EXPECT_EQ(layout::neighbor(rects, 0, Direction::Right), 4u);
  EXPECT_EQ(layout::neighbor(rects, 0, Direction::Left), std::nullopt);
  EXPECT_EQ(layout::neighbor(rects, 0, Direction::Down), std::nullopt);
  // From 4: right reaches only 6 (p 100, q 80). Up: 3 scores 40 + 4 * 90 =
  // 400, 1 scores 100 + 4 * 90 = 460, 6 scores 80 + 4 * 100 = 480.
  EXPECT_EQ(layout::neighbor(rects, 4, Direction::Right), 6u);
  EXPECT_EQ(layout::neighbor(rects, 4, Direction::Up), 3u);
}

TEST(Layout, PracticePauseRows) {
  struct Case {
    float x, y;
    std::optional<std::size_t> want;
  };
  // Pause rows span x 430 to 850 inclusive and are 64 tall, 76 apart from y 210. Row 0 covers 210
  // to 274 and row 3 covers 438 to 502. Points in the gaps, such as y 275, miss, as do NaN
  // coordinates.
  const Case cases[] = {
      {430, 210, 0},           {850, 274, 0},           {640, 275, std::nullopt}, {640, 286, 1},
      {640, 350, 1},           {640, 362, 2},           {640, 426, 2},            {640, 438, 3},
      {640, 502, 3},           {640, 503, std::nullopt}, {640, 209, std::nullopt},
      {429, 240, std::nullopt},
      {851, 240, std::nullopt}, {std::numeric_limits<float>::quiet_NaN(), 240, std::nullopt},
      {640, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::practice_pause_row_at(c.x, c.y), c.want) << c.x << ", " << c.y;
  }
}

}  // namespace
