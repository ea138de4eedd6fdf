/*
 * Tests the match HUD and the party cards that take the place of the duel panels. Pure layout and
 * colour functions are checked on numbers alone: knockout timing, slanted bar corners, fill
 * clamping, speed overshoot, life and power colours, boss state, card slots and elimination.
 * Drawing tests use NEED_SCREEN and judge a frame by whether it drew, how many records it made or
 * single pixels of a shot, calling discard after each frame so the next starts empty. Glyphs are
 * cached on first use, so counts are compared only after a warm-up frame.
 */
#include "zorv_vector/ui/hud.hpp"

#include <gtest/gtest.h>

#include "ui/screen_fixture.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_vector/ui/party_hud.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::CharacterKind;
using screen_fixture::Phase;
using zorv_vector::testing::rgb;

TEST(Hud, ShowsInTheMatchPhasesOnly) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Fighting);
    // Every phase below PHASE_COUNT is tried, so a phase added to the list must also be sorted
    // into or out of the match set here.
    for (std::uint8_t p = 0; p < zorv_core::flow::PHASE_COUNT; ++p) {
        const auto phase = static_cast<Phase>(p);
        const bool match = phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush ||
                           phase == Phase::Paused || phase == Phase::Knockout;
        EXPECT_EQ(hud::shows_hud(phase), match) << int(p);
        g.app.phase = phase;
        g.app.countdown = 1.0f;  // a knockout well under way
        const std::size_t depth = screen.canvas.state_depth();
        hud::draw_hud(screen.canvas, g, screen.fonts);
        EXPECT_EQ(screen.drew(), match) << int(p);
        // The depth must match in every phase, including those where nothing is drawn, so draw_hud
        // must pair each save with a restore.
        EXPECT_EQ(screen.canvas.state_depth(), depth);
        screen.discard();
    }
}

TEST(Hud, KnockoutFlashBandAndWordsFollowTheirClock) {
    struct Case {
        float t;
        int flash;
        float band;
        float words;  // 0: not yet
    };
    // The words column falls in a straight line from 1.8 at 0.2 s to 1.0 at 0.35 s, 16/3 per
    // second, then stays at 1; the band reaches 150 by 0.2 s, and 0.125 s gives 93.75.
    const Case cases[] = {
        {0.0f, 200, 0.0f, 0.0f},
        {0.125f, 100, 93.75f, 0.0f},
        {0.2f, 39, 150.0f, 1.8f},  // 200 (1 - 4t) a hair below 40, truncated
        {0.25f, 0, 150.0f, 1.5333333f},
        {0.35f, 0, 150.0f, 1.0f},
        {2.0f, 0, 150.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto look = hud::knockout_look(c.t);
        EXPECT_EQ(look.flash, c.flash) << c.t;
        EXPECT_NEAR(look.band, c.band, 1e-3f) << c.t;
        EXPECT_NEAR(look.words, c.words, 1e-4f) << c.t;
    }
}

TEST(Hud, SlantedBarsLeanForwardAndSkipTinyFills) {
    // For a right-side bar the corners read (x, y), (x + w + 0.6 h, y), (x + w, y + h): 100 + 420
    // + 15.6 = 535.6.
    const auto right = hud::slanted_quad(false, 100.0f, 16.0f, 420.0f, 26.0f);
    EXPECT_EQ(right[0], (hud::Point{100.0f, 16.0f}));
    EXPECT_NEAR(right[1].x, 535.6f, 1e-3f);  // the far top corner leans 0.6 h forward
    EXPECT_EQ(right[2], (hud::Point{520.0f, 42.0f}));
    // A left-side bar grows leftward from x: 1158 - 420 - 15.6 = 722.4 at the top and 1158 - 420 =
    // 738 at the bottom.
    const auto left = hud::slanted_quad(true, 1158.0f, 16.0f, 420.0f, 26.0f);
    EXPECT_NEAR(left[1].x, 722.4f, 1e-3f);
    EXPECT_EQ(left[2], (hud::Point{738.0f, 42.0f}));

    // Fills clamp to the bar; half a unit or less draws nothing.
    EXPECT_EQ(hud::filled_length(1.7f, 420.0f), 420.0f);
    EXPECT_EQ(hud::filled_length(-0.3f, 420.0f), 0.0f);
    // 0.5 / 420 of the bar is a fill of 0.5 units, which draws nothing; 0.6 units draws.
    EXPECT_FALSE(hud::draws_fill(hud::filled_length(0.5f / 420.0f, 420.0f)));
    EXPECT_TRUE(hud::draws_fill(hud::filled_length(0.6f / 420.0f, 420.0f)));
}

TEST(Hud, SpeedOvershootFillsTheLastThird) {
    struct Case {
        float share;
        float length;
    };
    // With a 189-unit bar the last third is 63 units: nothing up to a share of 1, then 126 per
    // unit of share, so 1.25 gives 31.5 and 1.5 fills all 63; beyond that it stays full.
    const Case cases[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.25f, 31.5f}, {1.5f, 63.0f}, {3.0f, 63.0f}};
    for (const Case& c : cases) EXPECT_NEAR(hud::overshoot(c.share, 189.0f), c.length, 1e-4f) << c.share;
}

TEST(Hud, LifeAndPowerColours) {
    auto g = screen_fixture::duel(Phase::Fighting);
    auto& f = g.fighters[0];  // Dusko, full life 250
    f.hp = 250.0f;
    EXPECT_EQ(hud::life_color(f), hud::Color::rgb(80, 220, 80));
    f.hp = 62.0f;
    // 62 of 250 is under a quarter of full life and turns red.
    EXPECT_EQ(hud::life_color(f), hud::Color::rgb(240, 60, 40));
    f.super_time = 3.0f;
    // A running super time overrides the life colour, whatever the life.
    EXPECT_EQ(hud::life_color(f), hud::Color::rgb(255, 216, 60));
    EXPECT_EQ(hud::power_color(zorv_core::fight::fighter::PowerForm::Cape), hud::Color::rgb(255, 214, 40));
}

TEST(Hud, BossStateFromTheBossRecord) {
    auto g = screen_fixture::duel(Phase::Fighting);
    // The state comes only from the optional boss record: empty is Absent, present is Fighting
    // unless it is marked down.
    g.boss.reset();
    EXPECT_EQ(hud::boss_state(g), hud::BossState::Absent);
    g.boss.emplace();
    EXPECT_EQ(hud::boss_state(g), hud::BossState::Fighting);
    g.boss->down = true;
    EXPECT_EQ(hud::boss_state(g), hud::BossState::Down);
}

// What the duel HUD adds for a combo or a boss line shows in how much it
// records.
TEST(Hud, CombosFromTwoHitsAndBossLinesWithASpeaker) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Fighting);
    // Counts the records of one frame, then drops them so each call starts from an empty canvas.
    const auto recorded = [&] {
        hud::draw_hud(screen.canvas, g, screen.fonts);
        const std::size_t n = screen.recorded();
        screen.discard();
        return n;
    };
    // A first frame with everything on caches the glyphs, which otherwise
    // add their own records once.
    g.boss.emplace();
    g.app.combo = {9, 9, 0, 0};
    (void)recorded();
    g.boss.reset();

    g.app.combo = {1, 0, 0, 0};
    const std::size_t one = recorded();
    g.app.combo = {2, 0, 0, 0};
    // A combo of 1 adds nothing, so a combo of 2 must add records.
    EXPECT_GT(recorded(), one) << "a combo of 2 shows";
    g.app.phase = Phase::Intro;
    g.app.countdown = 1.0f;
    g.app.combo = {1, 0, 0, 0};
    const std::size_t intro_one = recorded();
    g.app.combo = {5, 0, 0, 0};
    // In Intro the combo value makes no difference to the count.
    EXPECT_EQ(recorded(), intro_one) << "no counters in Intro";

    g.boss.emplace();
    g.boss->talk = zorv_core::fight::boss::boss_line(zorv_core::fight::boss::OPENING_LINE);
    const std::size_t spoken = recorded();
    g.boss->talk->speaker.reset();  // a line without speaker (255)
    const std::size_t unspoken = recorded();
    g.boss->talk.reset();  // no line (254)
    EXPECT_EQ(recorded(), unspoken);
    // A line without a speaker records as much as no line at all, so the extra records come only
    // from the speaker's box.
    EXPECT_GT(spoken, unspoken) << "the box shows for a speaker";
}

// The rush emblem reads fighter 0 and the overdrive bar fighter 1; each is
// left out when its fighter is missing.
TEST(Hud, MissingFightersLeaveTheirPiecesOut) {
    NEED_SCREEN(screen);
    auto g = screen_fixture::duel(Phase::Knockout);
    g.app.countdown = 3.0f;
    g.boss.emplace();
    g.boss->overdrive = true;
    // With only fighter 0 left, the overdrive bar has no fighter to read while the rush emblem
    // still has one.
    g.fighters.pop_back();
    hud::draw_hud(screen.canvas, g, screen.fonts);
    EXPECT_TRUE(screen.drew());
    screen.discard();
    g.fighters.clear();
    hud::draw_hud(screen.canvas, g, screen.fonts);
    EXPECT_TRUE(screen.drew()) << "the boss panel and the knockout overlay still show";
    screen.discard();
}

TEST(PartyHud, CardsShareTheTopRow) {
    struct Case {
        std::size_t n;
        float slot;
        float width;
        std::vector<float> xs;
    };
    // The cases fit 12-unit margins and 10-unit gaps across a 1280-wide row: three slots are (1256
    // - 20) / 3 = 412, each card is min(250, slot) wide and centred in its slot, so the first
    // starts at 12 + (412 - 250) / 2 = 93 and the next 422 further on.
    const Case cases[] = {
        {3, 412.0f, 250.0f, {93.0f, 515.0f, 937.0f}},
        {4, 306.5f, 250.0f, {40.25f, 356.75f, 673.25f, 989.75f}},
        {5, 243.2f, 243.2f, {12.0f, 265.2f, 518.4f, 771.6f, 1024.8f}},
    };
    for (const Case& c : cases) {
        const auto cards = party_hud::cards(c.n);
        EXPECT_NEAR(cards.slot, c.slot, 1e-3f) << c.n;
        EXPECT_NEAR(cards.width, c.width, 1e-3f) << c.n;
        for (std::size_t i = 0; i < c.n; ++i) EXPECT_NEAR(cards.x(i), c.xs[i], 1e-3f) << c.n << " " << i;
        EXPECT_NEAR(cards.bar_length(), c.width / 0.52f - 92.0f, 1e-3f);
        EXPECT_NEAR(cards.short_bar(), 0.7f * cards.bar_length(), 1e-3f);
    }
}

TEST(PartyHud, OutByKnockoutFlagOrByLife) {
    auto g = screen_fixture::party(Phase::Fighting, screen_fixture::FOUR);
    EXPECT_FALSE(party_hud::is_out(g, 0));
    // A life of exactly 0 already counts as out, with the flag clear.
    g.fighters[1].hp = 0.0f;  // flag clear
    EXPECT_TRUE(party_hud::is_out(g, 1));
    g.eliminated[2] = true;
    EXPECT_TRUE(party_hud::is_out(g, 2));
    // A fighter beyond the fourth has no flag and is judged by life alone.
    g.fighters.push_back(g.fighters[3]);
    // The copy of fighter 3 still has life, so without a flag it stays in.
    EXPECT_FALSE(party_hud::is_out(g, 4));
    g.fighters[4].hp = -3.0f;
    EXPECT_TRUE(party_hud::is_out(g, 4));
}

TEST(PartyHud, PartyCardsReplaceTheDuelPanels) {
    NEED_SCREEN(screen);
    // Four cards leave the top centre free.
    auto party = screen_fixture::party(Phase::Fighting, screen_fixture::FOUR);
    party.boss.emplace();  // even with a boss record: no boss panel
    auto duel = screen_fixture::duel(Phase::Fighting);
    duel.fighters[0].heat = 1.0f;
    // Full heat on fighter 0 of both games makes the rush gauge show fully wherever it is drawn.
    party.fighters[0].heat = 1.0f;

    screen.clear();
    hud::draw_hud(screen.canvas, duel, screen.fonts);
    const auto duel_shot = zorv_vector::testing::shoot(screen.canvas, "ui-hud-duel-only");
    screen.clear();
    hud::draw_hud(screen.canvas, party, screen.fonts);
    const auto party_shot = zorv_vector::testing::shoot(screen.canvas, "ui-hud-party-only");

    // The rush emblem's gauge at the top centre shows in the duel only.
    const auto gauge = zorv_vector::testing::pixel(duel_shot, 640, 44);
    EXPECT_GT(gauge[0], 200) << zorv_vector::testing::show(gauge);
    EXPECT_LT(gauge[1], 120);
    EXPECT_PIXEL(party_shot, 640, 44, rgb(24, 32, 64), 2);
    // The first party card's rim runs from 40.25 - 1.56 to 40.25.
    EXPECT_PIXEL(party_shot, 37, 35, rgb(24, 32, 64), 2);
    // x = 39 falls inside the rim and is black, while x = 37 lies just outside it and shows the
    // same colour as the empty top centre.
    EXPECT_PIXEL(party_shot, 39, 35, rgb(0, 0, 0), 2);
}

}  // namespace
