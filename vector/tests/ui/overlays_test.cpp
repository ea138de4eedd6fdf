/*
 * Checks the match overlays: result card layout, life and countdown numbers, results and ladder
 * wording, and the banner's title and READY/FIGHT! word. It also covers the watch bar, which
 * phases draw_screen covers, and the curtain wipe. Pure helpers are compared with tables. Drawing
 * tests build a duel or a four-fighter party from screen_fixture, set a phase or countdown, and
 * draw. They ask the fixture whether anything was drawn, discarding the frame before the next
 * case. Two death tests make sure out-of-range input stops with a message.
 */
#include "zorv_vector/ui/overlays.hpp"

#include <gtest/gtest.h>

#include <string>

#include "scalars/text.hpp"
#include "ui/screen_fixture.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/ui/screen.hpp"
#include "zorv_vector/ui/spectate.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::CharacterKind;
using screen_fixture::Mode;
using screen_fixture::Phase;

TEST(Overlays, ResultCardsSitAtTheSidesAroundTheStatistics) {
    const auto two = overlays::result_cards(2);
    ASSERT_EQ(two.size(), 2u);
    // A duel gets two 300-wide cards: one at the left and one at x 890.
    EXPECT_EQ(two[0], (overlays::Rect{90.0f, 150.0f, 300.0f, 360.0f}));
    EXPECT_EQ(two[1], (overlays::Rect{890.0f, 150.0f, 300.0f, 360.0f}));

    struct Case {
        std::size_t n;
        std::vector<float> xs;
    };
    // Three or four fighters get 190-wide cards. Cards 0 and 1 sit at 24 and 228, 204 apart. Card
    // 2 ends at 1066 + 190 = 1256, 24 from the right edge, and card 3 sits 204 to its left at 862.
    const Case cases[] = {
        {3, {24.0f, 228.0f, 1066.0f}},              // two on the left, one on the right
        {4, {24.0f, 228.0f, 1066.0f, 862.0f}},      // the middle is left to the panel
    };
    for (const Case& c : cases) {
        const auto cards = overlays::result_cards(c.n);
        ASSERT_EQ(cards.size(), c.n);
        for (std::size_t i = 0; i < c.n; ++i) {
            EXPECT_EQ(cards[i], (overlays::Rect{c.xs[i], 150.0f, 190.0f, 360.0f})) << c.n << " " << i;
        }
    }
}

TEST(Overlays, NumbersShownOnTheCardsAndTheCountDown) {
    // Life rounds to the nearest whole (120.5 gives 121) and never shows below 0.
    EXPECT_EQ(overlays::life_text(-12.0f), "HP 0");
    EXPECT_EQ(overlays::life_text(120.4f), "HP 120");
    EXPECT_EQ(overlays::life_text(120.5f), "HP 121");
    struct Case {
        float t;
        int shown;
    };
    // The count runs down from 10 a whole second at a time: 9.99 s still shows 1, and from 10 s on
    // it stays 0.
    const Case cases[] = {{0.0f, 10}, {0.5f, 10}, {1.0f, 9}, {9.99f, 1}, {10.0f, 0}, {14.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(overlays::countdown_number(c.t), c.shown) << c.t;
}

TEST(Overlays, ResultsNameTheNextStepOfTheRun) {
    auto app = zorv_core::app::App::silent();
    app.mode = Mode::VersusCpu;
    EXPECT_EQ(overlays::results_action(app), "REMATCH");
    app.mode = Mode::Arcade;
    EXPECT_EQ(overlays::results_action(app), "REMATCH") << "Arcade without a run";
    // Setting arcade_kind starts a run; stages index the ladder from 0.
    app.arcade_kind = CharacterKind::Dusko;
    app.arcade_start = 0;
    app.arcade_stage = 10;
    EXPECT_EQ(overlays::results_action(app), "NEXT MATCH");
    // Ladder text is (stage − start + 1) / (12 − start). With start 0 and stage 10 it reads 11 /
    // 12; with start 4 it runs 1 / 8 to 8 / 8.
    EXPECT_EQ(overlays::ladder_text(app), "11 / 12");
    app.arcade_stage = 11;
    // Stage 11 is the last on the ladder, so the action reads FINISH.
    EXPECT_EQ(overlays::results_action(app), "FINISH");
    app.arcade_start = 4;
    app.arcade_stage = 4;
    EXPECT_EQ(overlays::ladder_text(app), "1 / 8");
    app.arcade_stage = 11;
    EXPECT_EQ(overlays::ladder_text(app), "8 / 8");
}

TEST(MatchBanner, TitleNamesTheMatch) {
    auto g = screen_fixture::duel(Phase::Intro);
    const std::string area = scalars::text::to_ascii_upper(zorv_core::world::area({g.world, g.area}).name);

    g.app.mode = Mode::Arcade;  // without a run: falls through to the area
    EXPECT_EQ(overlays::banner_title(g), area);

    g.app.arcade_kind = CharacterKind::Dusko;
    g.app.arcade_start = 3;
    g.app.arcade_stage = 5;
    // With start 3 and stage 5 the match number is 5 − 3 + 1 = 3 of 12 − 3 = 9, and the opponent's
    // name comes from LADDER[5].
    EXPECT_EQ(overlays::banner_title(g),
              "MATCH 3 / 9: " + scalars::text::to_ascii_upper(zorv_core::arcade::LADDER[5].name));

    // The run is cleared here, so Training shows its own word and not a ladder match.
    g.app.arcade_kind.reset();
    g.app.mode = Mode::Training;
    EXPECT_EQ(overlays::banner_title(g), "TRAINING");

    auto watched = screen_fixture::party(Phase::Intro, screen_fixture::FOUR);
    ASSERT_TRUE(watched.app.spectating());
    EXPECT_EQ(overlays::banner_title(watched), "ROUND 1 - FIRST TO 3");
    watched.app.spectate.wins = {2, 1};
    // The round counts the wins so far plus one: 2 + 1 + 1 = 4. The first-to target is 3 for this
    // party.
    EXPECT_EQ(overlays::banner_title(watched), "ROUND 4 - FIRST TO 3");
}

TEST(MatchBanner, ReadyGivesWayToFightPoppingIn) {
    struct Case {
        float x;
        std::string_view word;
        float scale;
    };
    // The word switches at 0.6 s. Each word starts at scale 1.6, is at 1.3 after 0.09 s, and has
    // settled at 1.0 by the later samples.
    const Case cases[] = {
        {0.0f, "READY", 1.6f}, {0.09f, "READY", 1.3f},   {0.59f, "READY", 1.0f},
        {0.6f, "FIGHT!", 1.6f}, {0.69f, "FIGHT!", 1.3f}, {1.4f, "FIGHT!", 1.0f},
    };
    for (const Case& c : cases) {
        const auto w = overlays::banner_word(c.x);
        EXPECT_EQ(w.word, c.word) << c.x;
        EXPECT_NEAR(w.scale, c.scale, 1e-5f) << c.x;
    }
}

TEST(MatchBanner, ShowsOnlyInTheLastStretchOfTheIntro) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Intro);
    struct Case {
        Phase phase;
        float countdown;
        bool shown;
    };
    const Case cases[] = {
        {Phase::Intro, 3.2f, false},   // a boss intro's first 1.8 s
        {Phase::Intro, 1.41f, false},
        {Phase::Intro, 1.4f, true},
        {Phase::Intro, 0.01f, true},
        {Phase::Fighting, 1.0f, false},
    };
    for (const Case& c : cases) {
        // The same game is reused across cases, so each draw is followed by discard to judge each
        // case alone.
        g.app.phase = c.phase;
        g.app.countdown = c.countdown;
        overlays::match_banner(screen.canvas, g, screen.fonts);
        EXPECT_EQ(screen.drew(), c.shown) << c.countdown;
        screen.discard();
    }
}

TEST(WatchMode, BarShowsOnlyOverAWatchedMatch) {
    NEED_SCREEN(screen);
    auto watched = screen_fixture::party(Phase::Fighting, screen_fixture::FOUR);
    auto played = screen_fixture::duel(Phase::Fighting);
    struct Case {
        zorv_vector::game::Game* game;
        Phase phase;
        bool shown;
    };
    // A watched match shows the bar in the live phases only; pause and verdict drop it, and a
    // played duel never shows it.
    const Case cases[] = {
        {&watched, Phase::Intro, true},     {&watched, Phase::Fighting, true}, {&watched, Phase::Rush, true},
        {&watched, Phase::Knockout, true},  {&watched, Phase::Paused, false},  {&watched, Phase::Verdict, false},
        {&played, Phase::Fighting, false},
    };
    for (const Case& c : cases) {
        c.game->app.phase = c.phase;
        spectate::hud(screen.canvas, *c.game, screen.fonts);
        EXPECT_EQ(screen.drew(), c.shown) << static_cast<int>(c.phase);
        screen.discard();
    }
    watched.app.spectate.speed = 3;
    watched.app.spectate.camera = 2;
    watched.app.spectate.target = 5;
    // Speed index 3 is labelled 4x and camera 2 reads CPU 2.
    EXPECT_EQ(spectate::settings_text(watched.app.spectate), "First to 5   4x   CPU 2");
}

TEST(WatchMode, AnIndexBeyondTheLabelsStopsWithAMessage) {
    // The threadsafe style re-runs the test binary for the child instead of only forking, which
    // death tests need when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    zorv_core::spectate::Spectate series;
    series.speed = 9;
    EXPECT_DEATH((void)spectate::settings_text(series), "watch speed index 9");
}

TEST(Screens, MatchPhasesLeaveTheScreenToTheHudAndBanner) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Fighting);
    struct Case {
        Phase phase;
        bool drawn;
    };
    const Case cases[] = {
        {Phase::Intro, false},  {Phase::Fighting, false}, {Phase::Rush, false},    {Phase::Knockout, false},
        {Phase::Paused, true},  {Phase::Results, true},   {Phase::Continue, true}, {Phase::Verdict, true},
    };
    for (const Case& c : cases) {
        g.app.phase = c.phase;
        // The canvas state depth is recorded before drawing so an unmatched save or restore inside
        // any screen shows up.
        const std::size_t depth = screen.canvas.state_depth();
        draw_screen(screen.canvas, g, screen.fonts);
        EXPECT_EQ(screen.drew(), c.drawn) << static_cast<int>(c.phase);
        EXPECT_EQ(screen.canvas.state_depth(), depth) << "saves and restores pair up";
        screen.discard();
    }
}

// Two wide cards are laid out for a duel; a match of one fighter shows only
// its own card rather than reading a fighter that is not there.
TEST(Screens, ResultsOfAOneFighterMatchShowOneCard) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Results);
    // Removing the second fighter leaves one; winner 0 still points at it.
    g.fighters.pop_back();
    g.app.winner = 0;
    screen.clear();
    draw_screen(screen.canvas, g, screen.fonts);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-results-one-fighter");
    // The right card's white rim would stand at x 890.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, 892, 300),
                                            zorv_vector::testing::rgb(255, 255, 255), 20));
    // The left card's rim at x 90 is still drawn, so the results screen itself ran.
    EXPECT_PIXEL(shot, 92, 300, zorv_vector::testing::rgb(255, 255, 255), 2);
}

TEST(Screens, APhaseOutsideTheTableStopsWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Fighting);
    // 19 is taken as a value outside the phases draw_screen has a screen for.
    g.app.phase = static_cast<Phase>(19);
    EXPECT_DEATH(draw_screen(screen.canvas, g, screen.fonts), "no screen for phase 19");
}

TEST(Screens, CurtainClosesFromBothSides) {
    NEED_SCREEN(screen);
    using zorv_vector::testing::rgb;
    auto app = zorv_core::app::App::silent();
    app.transition.reset();
    // With no transition the wipe draws nothing.
    draw_wipe(screen.canvas, app);
    EXPECT_FALSE(screen.drew()) << "no fade, no curtain";

    // Halfway in (time 0.125 s, cover 0.5) the panels meet in the middle.
    app.transition = zorv_core::flow::Transition{0.125f, Phase::Title, false};
    ASSERT_FLOAT_EQ(app.transition->cover(), 0.5f);
    screen.clear();
    draw_wipe(screen.canvas, app);
    auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-wipe-half");
    // At cover 0.5 the dark panels span the whole width, including x 638 and 641 on either side of
    // the centre.
    for (const std::size_t x : {0u, 320u, 638u, 641u, 960u, 1279u}) EXPECT_PIXEL(shot, x, 360, rgb(14, 10, 30), 2);

    // A quarter in, the middle is still open.
    app.transition = zorv_core::flow::Transition{0.0625f, Phase::Title, false};
    screen.clear();
    draw_wipe(screen.canvas, app);
    shot = zorv_vector::testing::shoot(screen.canvas, "ui-wipe-quarter");
    EXPECT_PIXEL(shot, 100, 360, rgb(14, 10, 30), 2);
    // At a quarter in, x 640 still shows the backdrop while both edges are covered.
    EXPECT_PIXEL(shot, 640, 360, rgb(24, 32, 64), 2);
    EXPECT_PIXEL(shot, 1200, 360, rgb(14, 10, 30), 2);
}

}  // namespace
