// The talk, ending and credits screens of the arcade.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scalars/text.hpp"
#include "ui/screen_fixture.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_vector/ui/overlays.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::Game;
using screen_fixture::Mode;
using screen_fixture::Phase;
using K = zorv_core::roster::CharacterKind;
using zorv_core::app::App;
using zorv_vector::testing::rgb;

TEST(EndingScreen, EachFighterHasItsLineOfItsLength) {
    // The lengths in characters set how long each line types.
    const std::size_t lengths[] = {75, 81, 66, 72, 75, 61, 79, 81};
    for (std::size_t k = 0; k < 8; ++k) {
        // The lengths table is read by the same index k, so it must follow the order of ALL_KINDS.
        const auto kind = zorv_core::roster::ALL_KINDS[k];
        const auto line = overlays::ending_line(kind);
        EXPECT_EQ(scalars::text::char_count(line), lengths[k]) << line;
        // Fully typed after length / 42 seconds, not a character before.
        const float done = static_cast<float>(lengths[k]) / 42.0f;
        EXPECT_GE(overlays::ending_revealed(done + 1e-4f), lengths[k]) << k;
        EXPECT_LT(overlays::ending_revealed(done - 0.03f), lengths[k]) << k;
    }
    EXPECT_EQ(overlays::ending_line(K::Kestri), "That was the last one! Too slow, Mecha. Catch you on the next run!");
    EXPECT_EQ(overlays::ending_line(K::TurboMechaKestri), "Ladder cleared. All opponents defeated. Systems cooling down.");
    // A negative time reveals nothing, and one second reveals 42 characters.
    EXPECT_EQ(overlays::ending_revealed(-1.0f), 0u);
    EXPECT_EQ(overlays::ending_revealed(1.0f), 42u);
}

TEST(StoryScreens, EveryBuiltInLineFitsTwoLinesOfTheDialogueBox) {
    NEED_SCREEN(screen);
    std::vector<std::string> lines;
    for (const K kind : zorv_core::roster::ALL_KINDS) {
        lines.emplace_back(overlays::ending_line(kind));
        // Talk lines are gathered for each start at a multiple of 3 below STAGE_COUNT, from that
        // start stage to the last, for every fighter.
        for (std::size_t first = 0; first < zorv_core::arcade::STAGE_COUNT; first += 3) {
            for (std::size_t s = first; s < zorv_core::arcade::STAGE_COUNT; ++s) {
                lines.emplace_back(zorv_core::arcade::talk_line(kind, s, first).text);
            }
        }
    }
    for (const auto line : {zorv_core::fight::boss::OPENING_LINE, zorv_core::fight::boss::OVERDRIVE_LINE,
                            zorv_core::fight::boss::CLOSING_LINE}) {
        lines.emplace_back(line);
    }
    for (const auto& line : lines) {
        const auto wrapped = widgets::dialogue_lines(screen.canvas, screen.fonts, line);
        EXPECT_LE(wrapped.size(), 2u) << line;
        // An empty line may wrap to no lines, while any other line needs at least one.
        EXPECT_GE(wrapped.size(), line.empty() ? 0u : 1u) << line;
    }
}

TEST(CreditsScreen, ScrollTiming) {
    // The logo starts at 740 and rises 70 units a second; line b sits 56 b
    // below it. Things show while in -40..620.
    EXPECT_EQ(overlays::credit_y(0, 0.0f), 740.0f);
    EXPECT_FLOAT_EQ(overlays::credit_y(13, 0.0f), 740.0f + 728.0f);
    EXPECT_FLOAT_EQ(overlays::credit_y(2, 1.0f), 740.0f + 112.0f - 70.0f);
    // The shown range -40 to 620 includes both ends.
    EXPECT_FALSE(overlays::credit_shown(620.5f));
    EXPECT_TRUE(overlays::credit_shown(620.0f));
    EXPECT_TRUE(overlays::credit_shown(-40.0f));
    EXPECT_FALSE(overlays::credit_shown(-40.5f));
    // "Thanks for playing" enters at (740 + 728 - 620) / 70 = 12.11 s and
    // leaves at (740 + 728 + 40) / 70 = 21.54 s.
    ASSERT_EQ(overlays::CREDIT_LINES[12].text, "Thanks for playing");
    EXPECT_FALSE(overlays::credit_shown(overlays::credit_y(13, 12.10f)));
    EXPECT_TRUE(overlays::credit_shown(overlays::credit_y(13, 12.12f)));
    EXPECT_TRUE(overlays::credit_shown(overlays::credit_y(13, 21.53f)));
    EXPECT_FALSE(overlays::credit_shown(overlays::credit_y(13, 21.55f)));
    std::size_t headings = 0;
    // Counts the heading lines over the whole table, so adding or removing a heading changes this
    // total.
    for (const auto& line : overlays::CREDIT_LINES) headings += line.heading ? 1 : 0;
    EXPECT_EQ(headings, 3u);
}

TEST(TalkScreen, SpeakersHeaderAndBoxPlace) {
    App app = App::silent();
    EXPECT_EQ(overlays::speaker_of(zorv_core::flow::Talk{{"Hi"}, K::Gravok, 0.0f}), 6);
    // A talk with no speaker kind gets the star face.
    EXPECT_EQ(overlays::speaker_of(zorv_core::flow::Talk{{"Hi"}, std::nullopt, 0.0f}), widgets::STAR_FACE);

    app.mode = Mode::Arcade;
    app.arcade_kind = K::Dusko;
    app.arcade_start = 3;
    app.arcade_stage = 5;
    EXPECT_EQ(overlays::match_title(app), "MATCH 3 / 9: SUMMIT SHOWDOWN");
    const auto& stage = zorv_core::arcade::LADDER[5];
    const auto& world = zorv_core::world::WORLDS[stage.world];
    // The place joins the world name, the area name and the stage blurb with " - ", all looked up
    // through LADDER[5].
    EXPECT_EQ(overlays::match_place(app), std::string(world.name) + " - " + std::string(world.areas[stage.area].name) +
                                              " - " + std::string(stage.blurb));

    NEED_SCREEN(screen);
    Game g = Game::silent();
    g.app.phase = Phase::Talk;
    const auto shoot = [&](const char* name) {
        screen.clear();
        overlays::talk(screen.canvas, g, screen.fonts);
        return zorv_vector::testing::shoot(screen.canvas, std::string("ui/talk/") + name);
    };
    // No line: nothing at all.
    overlays::talk(screen.canvas, g, screen.fonts);
    EXPECT_FALSE(screen.drew());
    // A fighter speaks from the bottom box, without a run no header shows.
    g.app.talk = zorv_core::flow::Talk{{"Target acquired."}, K::Umbrak, 0.2f};
    const auto fighter = shoot("fighter");
    EXPECT_PIXEL(fighter, 640, 630, rgb(24, 32, 64), 200);  // the box covers the bottom
    // Pixels at y 100 and 230 must stay within 1 of the clear colour, so no header is drawn for a
    // game with no arcade run.
    EXPECT_PIXEL(fighter, 640, 100, rgb(24, 32, 64), 1);
    EXPECT_PIXEL(fighter, 640, 230, rgb(24, 32, 64), 1);
    // The announcer speaks from the top with the star face.
    g.app.talk->speaker.reset();
    const auto announcer = shoot("announcer");
    EXPECT_PIXEL(announcer, 640, 630, rgb(24, 32, 64), 1);
    // The yellow at 148, 93 is the star face in the top box.
    EXPECT_PIXEL(announcer, 148, 93, rgb(255, 214, 40), 40);
}

}  // namespace
