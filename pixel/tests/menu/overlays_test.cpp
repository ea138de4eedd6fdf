#include "zorv_pixel/menu/overlays.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "menu/probe.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace {

using namespace zorv_pixel::menu;
using zorv_core::app::App;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel::renderer::Canvas;
using zorv_pixel_test::menu::changed_box;
using zorv_pixel_test::menu::filled;
using zorv_pixel_test::menu::same;
using zorv_pixel_test::menu::shows;
using paint::Rect;
using paint::Rgba;

constexpr Rgba MARK{90, 120, 150, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba GOLD{255, 216, 96, 255};

// The rows y0..y1 (inclusive) of a canvas.
Canvas band(const Canvas& c, std::int32_t y0, std::int32_t y1) {
  Canvas out(c.width(), static_cast<std::size_t>(y1 - y0 + 1));
  for (std::int32_t y = y0; y <= y1; ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.width()); ++x) out.put(x, y - y0, c.at(x, y));
  }
  return out;
}

std::int32_t width_of(std::string_view text) { return zorv_pixel::font::text_width(text, 1); }

// A silent App and the view the screens are painted with.
struct Screen {
  const zorv_pixel_test::CodeArt art;
  const zorv_pixel::view::View view = zorv_pixel_test::tiny_view();
  App app = App::silent();

  Canvas paint(void (*page)(Canvas&, const MenuContext&), float time = 0.0f) const {
    Canvas c = filled(320, 176, MARK);
    page(c, MenuContext{app, view, time});
    return c;
  }
  void arcade(std::size_t first, std::size_t stage) {
    app.mode = Mode::Arcade;
    app.arcade_kind = CharacterKind::Dusko;
    app.arcade_start = first;
    app.arcade_stage = stage;
  }
};

// Each of these phases has its screen behind the menu frame's dispatch.
TEST(OverlayDispatch, EveryPhaseOfTheseScreensPaints) {
  Screen s;
  s.app.talk = zorv_core::flow::Talk{{"Hi"}, std::nullopt, 0.0f};
  for (const Phase phase : {Phase::Talk, Phase::Paused, Phase::Results, Phase::Verdict, Phase::Continue, Phase::Ending,
                            Phase::Credits, Phase::Tutorial}) {
    s.app.phase = phase;
    Canvas c = filled(320, 176, MARK);
    draw(c, s.app, s.view, 0.5f);
    EXPECT_TRUE(changed_box(filled(320, 176, MARK), c)) << static_cast<int>(phase);
  }
}

// ---- Ladder position ----

TEST(OverlayLadder, CountsFromTheRunsFirstStage) {
  Screen s;
  struct Case {
    std::size_t first, stage;
    overlays::LadderPosition at;
  };
  for (const Case c : {Case{0, 0, {1, 12}}, Case{3, 3, {1, 9}}, Case{3, 7, {5, 9}}, Case{11, 11, {1, 1}}}) {
    s.arcade(c.first, c.stage);
    EXPECT_EQ(overlays::ladder_position(s.app), c.at) << c.first << " " << c.stage;
  }
}

// A first stage past the current one would wrap around as an unsigned
// difference; both it and a stage beyond the ladder stop the header, the
// results' ladder row and the position itself.
TEST(OverlayLadderDeathTest, ABrokenRunStops) {
  Screen s;
  s.arcade(5, 3);
  EXPECT_DEATH((void)overlays::ladder_position(s.app), "arcade run from stage 5 stands at stage 3 of 12");
  s.app.talk = zorv_core::flow::Talk{{"Hi"}, std::nullopt, 0.0f};
  EXPECT_DEATH((void)s.paint(overlays::talk), "from stage 5 stands at stage 3");
  s.arcade(0, 12);
  EXPECT_DEATH((void)s.paint(overlays::results), "stands at stage 12 of 12");
}

// ---- Talk and dialogue ----

TEST(OverlayTalk, NothingWithoutALineAndNoHeaderWithoutARun) {
  Screen s;
  EXPECT_TRUE(same(s.paint(overlays::talk, 1.0f), filled(320, 176, MARK)));

  s.app.talk = zorv_core::flow::Talk{{"Ready when you are."}, CharacterKind::Pelton, 0.2f};
  Canvas expected = filled(320, 176, MARK);
  paint::blend_rect(expected, {0, 0, 320, 176}, {0, 0, 0, 35});
  paint::dither(expected, {0, 0, 320, 176}, {0, 0, 0, 70}, 0);
  overlays::dialogue(expected, 1.0f, 1, "Pelton", "Ready when you are.", 8, false);
  EXPECT_TRUE(same(s.paint(overlays::talk, 1.0f), expected));
}

// The header names the match within the run and the stage in capitals,
// at scale 2 when that fits the frame and at scale 1 otherwise, centred
// on column 160.
TEST(OverlayTalk, TheHeaderCountsTheMatchAndFitsItsScale) {
  Screen s;
  s.app.talk = zorv_core::flow::Talk{{"Go!"}, std::nullopt, 5.0f};
  struct Case {
    std::size_t first, stage;
    std::string header;
    std::int32_t scale;
  };
  const Case cases[] = {{3, 3, "MATCH 1 / 9: SKY CLIMB", 2}, {0, 5, "MATCH 6 / 12: SUMMIT SHOWDOWN", 1}};
  for (const Case& c : cases) {
    s.arcade(c.first, c.stage);
    const Canvas with_header = s.paint(overlays::talk);
    s.app.arcade_kind.reset();
    Canvas expected = s.paint(overlays::talk);
    const std::int32_t w = width_of(c.header);
    zorv_pixel::font::draw_outlined(expected, {160 - w * c.scale / 2, 62}, c.header, c.scale, WHITE, {0, 0, 0, 255});
    EXPECT_TRUE(same(band(with_header, 50, 79), band(expected, 50, 79))) << c.header;
  }
}

TEST(OverlayDialogue, TheBoxSitsAtTheTopOrTheBottom) {
  Screen s;
  for (const bool top : {true, false}) {
    Canvas c = filled(320, 176, MARK);
    overlays::dialogue(c, 0.0f, overlays::ANNOUNCER, "Announcer", "", 0, top);
    EXPECT_EQ(changed_box(filled(320, 176, MARK), c), (Rect{0, top ? 5 : 121, 320, 50})) << top;
  }
}

// A line being typed grows from the middle of where the whole line will
// stand; the break between two lines takes one revealed character.
TEST(OverlayDialogue, TypedLinesGrowFromTheMiddleAndBreaksTakeACharacter) {
  Screen s;
  const std::string word = "xxxxxxxxx";
  const std::string text = word + " " + word + " " + word + " " + word + " " + word;  // 39 + 9 characters
  const std::string first_line = text.substr(0, 39);
  const auto typed = [&](std::size_t reveal) {
    Canvas c = filled(320, 176, MARK);
    overlays::dialogue(c, 0.0f, 2, "Kestri", text, reveal, false);
    return c;
  };
  const auto text_of = [&](std::initializer_list<std::pair<zorv_pixel::font::Point, std::string>> parts) {
    Canvas c = typed(0);
    for (const auto& [at, part] : parts) zorv_pixel::font::draw_outlined(c, at, part, 1, WHITE, {0, 0, 0, 255});
    return c;
  };
  // Three characters of the first line, centred on its middle: 52 + 233 / 2 - 17 / 2.
  EXPECT_TRUE(same(typed(3), text_of({{{52 + 116 - 8, 139}, "xxx"}})));
  // The whole first line, the break, then two of the second.
  EXPECT_TRUE(same(typed(42), text_of({{{52, 139}, first_line}, {{52 + 26 - 5, 149}, "xx"}})));
}

// Only three lines are shown, but the arrow waits for every character,
// the hidden ones too.
TEST(OverlayDialogue, TheArrowWaitsForTheHiddenLines) {
  Screen s;
  std::string text = "xxxxxxxxx";
  for (int i = 0; i < 12; ++i) text += " xxxxxxxxx";  // four lines
  const std::size_t all = text.size();
  const auto arrow_shown = [&](std::size_t reveal) {
    Canvas c = filled(320, 176, MARK);
    overlays::dialogue(c, 0.0f, 4, "Tamble", text, reveal, false);
    // At time 0 the arrow does not bob: its first row is 122 + 39.
    return zorv_pixel_test::menu::row_marks(c, 161, 303, 309, WHITE) == ".#####.";
  };
  EXPECT_FALSE(arrow_shown(all - 1));
  EXPECT_TRUE(arrow_shown(all));
  EXPECT_TRUE(arrow_shown(all + 40));
  // The fourth line, at row 169, never shows: the box keeps its 50 rows.
  Canvas c = filled(320, 176, MARK);
  overlays::dialogue(c, 0.0f, 4, "Tamble", text, all, false);
  EXPECT_EQ(changed_box(filled(320, 176, MARK), c)->h, 50);
}

// ---- Pause, results, verdict and continue ----

// Only the App's menu row is selected (its button grows and is ringed),
// and only the pressed row squashes.
TEST(OverlayPause, SelectionAndPressFollowTheApp) {
  Screen s;
  const auto ringed = [](const Canvas& c, std::int32_t row) {
    for (std::int32_t y = 44 + 22 * row; y < 65 + 22 * row; ++y) {
      const Rgba p = c.at(93, y);
      if (p.r == 255 && p.g >= 216) return true;
    }
    return false;
  };
  for (const std::size_t selected : {0u, 1u, 2u, 5u}) {
    s.app.menu_row = selected;
    const Canvas c = s.paint(overlays::paused);
    for (std::int32_t row = 0; row < 3; ++row) {
      EXPECT_EQ(ringed(c, row), static_cast<std::size_t>(row) == selected) << selected << " " << row;
    }
  }
  s.app.menu_row = 5;
  const Canvas flat = s.paint(overlays::paused);
  s.app.menu.press = zorv_core::flow::Press{1, zorv_core::flow::Press::LENGTH / 2.0f};
  const auto squashed = changed_box(flat, s.paint(overlays::paused));
  ASSERT_TRUE(squashed);
  EXPECT_GE(squashed->y, 68 - 3);
  EXPECT_LE(squashed->y + squashed->h, 68 + 17 + 4);
}

TEST(OverlayResults, TheOpponentAndTheSeatsKinds) {
  Screen s;
  App& app = s.app;
  struct Case {
    CharacterKind player;
    std::optional<CharacterKind> rival;
    CharacterKind opponent;
  };
  const Case cases[] = {
      {CharacterKind::Dusko, CharacterKind::Vorsk, CharacterKind::Vorsk},
      {CharacterKind::Dusko, CharacterKind::Dusko, CharacterKind::TurboMechaKestri},
      {CharacterKind::Kestri, std::nullopt, CharacterKind::TurboMechaKestri},
      {CharacterKind::TurboMechaKestri, CharacterKind::TurboMechaKestri, CharacterKind::Dusko},
  };
  for (const Case& c : cases) {
    app.player_kind = c.player;
    app.rival = c.rival;
    EXPECT_EQ(overlays::opponent_kind(app), c.opponent);
    EXPECT_EQ(overlays::seat_kind(app, 0), c.player);
    EXPECT_EQ(overlays::seat_kind(app, 3), c.opponent);
  }
  app.mode = Mode::LocalParty;
  app.party.entries[1].kind = CharacterKind::Gravok;
  app.party.count = 2;
  EXPECT_EQ(overlays::seat_kind(app, 1), CharacterKind::Gravok);
  EXPECT_EQ(overlays::seat_kind(app, 2), CharacterKind::Dusko);

  // The banner names the winner's fighter.
  app.mode = Mode::VersusCpu;
  app.player_kind = CharacterKind::TurboMechaKestri;
  app.rival = CharacterKind::TurboMechaKestri;
  app.winner = 1;
  EXPECT_TRUE(shows(s.paint(overlays::results), {160 - width_of("DUSKO WINS!") / 2, 19}, "DUSKO WINS!", WHITE));
}

TEST(OverlayResults, ClockText) {
  const std::pair<float, std::string> cases[] = {{83.5f, "1:23"}, {59.99f, "0:59"}, {60.0f, "1:00"},
                                                 {0.0f, "0:00"},  {-4.0f, "0:00"},  {NAN, "0:00"},
                                                 {3725.0f, "62:05"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(overlays::clock_text(t), text) << t;
}

// Three or more party cards fill from the left, the rest from the right
// edge inward; otherwise two wide cards.
TEST(OverlayResults, CardsByPartySize) {
  Screen s;
  // A card's white frame begins on its left column.
  const auto card_at = [](const Canvas& c, std::int32_t x) { return c.at(x - 1, 60) != WHITE && c.at(x, 60) == WHITE; };
  s.app.mode = Mode::LocalParty;
  struct Case {
    std::size_t party;
    std::vector<std::int32_t> xs;
  };
  const Case cases[] = {{2, {12, 226}}, {3, {4, 52, 270}}, {4, {4, 52, 270, 222}}};
  for (const Case& c : cases) {
    s.app.party.count = c.party;
    const Canvas shown = s.paint(overlays::results);
    for (const std::int32_t x : c.xs) EXPECT_TRUE(card_at(shown, x)) << c.party << " " << x;
  }
  s.app.party.count = 3;
  EXPECT_FALSE(card_at(s.paint(overlays::results), 222));
}

// The bar scales by the kind's full life and never runs past the card;
// the number shows the life as it is, 0 for none.
TEST(OverlayResults, LifeBarAndNumber) {
  Screen s;
  constexpr Rgba GREEN{80, 220, 90, 255};
  constexpr Rgba EMPTY{60, 20, 20, 255};
  const Rect card{12, 38, 82, 88};
  struct Case {
    float hp;
    std::int32_t green;  // filled columns of the bar's lower rows
    std::string text;
  };
  // Dusko's full life is 250.
  const Case cases[] = {{-5.0f, 0, "HP 0"}, {0.0f, 0, "HP 0"}, {125.0f, 35, "HP 125"}, {1000.0f, 70, "HP 1000"}};
  for (const Case& c : cases) {
    s.app.last_hp[0] = c.hp;
    Canvas canvas = filled(320, 176, MARK);
    overlays::result_card(canvas, MenuContext{s.app, s.view, 0.0f}, 0, card, 2);
    std::int32_t green = 0;
    for (std::int32_t x = 18; x < 88; ++x) {
      const Rgba p = canvas.at(x, 116);
      green += p == GREEN ? 1 : 0;
      if (p != GREEN) {
        EXPECT_EQ(p, EMPTY) << c.hp << " at " << x;
      }
    }
    EXPECT_EQ(green, c.green) << c.hp;
    EXPECT_TRUE(shows(canvas, {89 - width_of(c.text), 105}, c.text, WHITE)) << c.text;
  }
}

// The statistics are the winner's, seats past the fourth reading the
// fourth's; the ladder row and the next-match button belong to a run.
TEST(OverlayResults, StatisticsAndTheFirstButton) {
  Screen s;
  App& app = s.app;
  app.winner = 6;
  app.damage = {1.0f, 2.0f, 3.0f, 77.9f};
  app.best_combo = {1, 2, 3, 14};
  const auto value_shown = [](const Canvas& c, std::int32_t y, std::string_view v) {
    return shows(c, {212 - 2 * (width_of(v) / 2), y}, v, GOLD);
  };
  Canvas c = s.paint(overlays::results);
  EXPECT_TRUE(value_shown(c, 63, "77"));
  EXPECT_TRUE(value_shown(c, 77, "14"));
  EXPECT_FALSE(shows(c, {108, 91}, "Ladder", WHITE));
  EXPECT_TRUE(shows(c, {110 - width_of("REMATCH") / 2, 138}, "REMATCH", WHITE));

  const std::pair<std::size_t, std::string_view> stages[] = {{10, "NEXT MATCH"}, {11, "FINISH"}};
  for (const auto& [stage, label] : stages) {
    s.arcade(9, stage);
    c = s.paint(overlays::results);
    EXPECT_TRUE(shows(c, {108, 91}, "Ladder", WHITE));
    EXPECT_TRUE(value_shown(c, 91, stage == 10 ? "2 / 3" : "3 / 3"));
    EXPECT_TRUE(shows(c, {110 - width_of(label) / 2, 138}, label, WHITE)) << label;
  }
}

TEST(OverlayVerdict, TitleAndTotals) {
  Screen s;
  App& app = s.app;
  app.winner = 1;
  app.spectate.wins = {2, 3};
  app.spectate.time = 412.0f;
  app.spectate.best_combo = {9, 12};
  app.spectate.target = 3;
  const Canvas c = s.paint(overlays::verdict);
  EXPECT_TRUE(shows(c, {160 - width_of("CPU 2 WINS THE MATCH!") / 2, 19}, "CPU 2 WINS THE MATCH!", WHITE));
  const std::pair<std::int32_t, std::string_view> rows[] = {{49, "2 - 3"}, {62, "6:52"}, {75, "9 / 12"}, {88, "3"}};
  for (const auto& [y, v] : rows) EXPECT_TRUE(shows(c, {212 - 2 * (width_of(v) / 2), y}, v, GOLD)) << v;
}

TEST(OverlayContinue, CountdownAndLosses) {
  const std::pair<float, std::int64_t> counts[] = {{0.0f, 10}, {0.001f, 10}, {0.5f, 10}, {1.0f, 9},
                                                   {9.5f, 1},  {10.0f, 0},   {30.0f, 0}, {-2.0f, 12}};
  for (const auto& [t, n] : counts) EXPECT_EQ(overlays::countdown_number(t), n) << t;

  Screen s;
  s.app.continues = 4;  // no run: no losses to show
  const Canvas c = s.paint(overlays::continue_screen);
  const std::string_view line = "Continue? Losses on this run: 0";
  EXPECT_TRUE(shows(c, {160 - width_of(line) / 2, 92}, line, WHITE));
  // One digit spans 25 pixels at scale 5, two 55.
  EXPECT_TRUE(shows(c, {160 - 55 / 2, 48}, "10", GOLD, 5));
  s.arcade(0, 2);
  s.app.phase_time = 9.5f;
  EXPECT_TRUE(shows(s.paint(overlays::continue_screen), {160 - 25 / 2, 48}, "1", GOLD, 5));
  EXPECT_TRUE(shows(s.paint(overlays::continue_screen), {160 - (width_of(line) / 2), 92},
                    "Continue? Losses on this run: 4", WHITE));
}

// ---- Ending and credits ----

TEST(OverlayEnding, LandscapeTypingAndTotals) {
  Screen s;
  App& app = s.app;
  app.phase = Phase::Ending;
  app.player_kind = CharacterKind::Vorsk;
  app.area = {3, 1};
  app.save.clears = 7;
  app.continues = 3;  // no run: the plate shows no losses
  const auto typed_pixels = [](const Canvas& c) {
    std::size_t n = 0;
    for (std::int32_t y = 139; y < 166; ++y) {
      for (std::int32_t x = 52; x < 300; ++x) n += c.at(x, y) == WHITE ? 1 : 0;
    }
    return n;
  };
  const Canvas start = s.paint(overlays::ending, 2.0f);
  EXPECT_EQ(typed_pixels(start), 0u);
  const std::string_view plate = "Losses: 0    Clears: 7";
  EXPECT_TRUE(shows(start, {160 - width_of(plate) / 2, 43}, plate, WHITE));
  // The first landscape, whatever world was played.
  Canvas backdrop = filled(320, 176, MARK);
  scenery::scenery(backdrop, {0, 0, 320, 176}, 0, 2.0f, 1.0f);
  paint::blend_rect(backdrop, {0, 0, 320, 176}, {0, 0, 0, 50});
  EXPECT_TRUE(same(band(start, 0, 6), band(backdrop, 0, 6)));

  app.phase_time = 0.5f;
  EXPECT_GT(typed_pixels(s.paint(overlays::ending, 2.0f)), 0u);
}

// Every closing line fits the dialogue box, the wording of our own in two
// of its lines.
TEST(OverlayEnding, ClosingLinesFitTheBox) {
  for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
    const auto line = overlays::closing_line(kind);
    const auto lines = zorv_pixel::font::wrap(line, 254, 1).size();
    EXPECT_LE(lines, 3u) << line;
    const auto k = zorv_core::roster::tile(kind);
    if (k == 3 || k == 4 || k == 5) continue;
    const auto n = scalars::text::char_count(line);
    EXPECT_TRUE(n >= 65 && n <= 85 && lines == 2) << line;
  }
}

// The credits rise 18 pixels a second from below the frame: an entry is
// painted from its top row 152 up to -12.
TEST(OverlayCredits, EntriesScrollIntoAndOutOfView) {
  Screen s;
  s.app.phase = Phase::Credits;
  const auto at_scroll = [&](float scroll) {
    s.app.phase_time = (scroll + 0.5f) / 18.0f;
    return s.paint(overlays::credits, 1.0f);
  };
  Canvas backdrop = at_scroll(0.0f);  // nothing in view yet
  // The logo comes into view at 28 pixels of scroll, centred on row 162.
  EXPECT_TRUE(same(at_scroll(27.0f), backdrop));
  const auto logo = changed_box(backdrop, at_scroll(28.0f));
  ASSERT_TRUE(logo);
  EXPECT_GT(logo->y, 130);
  const std::string_view homage = "A fan homage to Brastovy";
  EXPECT_TRUE(shows(at_scroll(100.0f), {160 - width_of(homage) / 2, 180 + 28 - 100}, homage, WHITE));
  // The logo's top row reaches -12 at 192 pixels; one more and it is gone.
  EXPECT_FALSE(same(band(at_scroll(192.0f), 0, 8), band(backdrop, 0, 8)));
  EXPECT_TRUE(same(band(at_scroll(193.0f), 0, 8), band(backdrop, 0, 8)));
  // Headings in gold.
  EXPECT_TRUE(shows(at_scroll(150.0f), {160 - width_of("Engine") / 2, 180 + 14 * 7 - 150}, "Engine", GOLD));
}

}  // namespace
