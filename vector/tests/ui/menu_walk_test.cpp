// A walk through every screen of the game as a player meets them, driven by
// scripted keys on a silent App: the boot card, the gag, the title, the
// settings, a watched local party up to its verdict, the arcade ladder with
// a pause, a lost match and the final boss up to the ending and the
// credits, and How to Play. Each phase is written as a picture, numbered in
// phase order, for a person to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/party_walk.hpp"
#include "ui/screen_fixture.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_vector/render/frame.hpp"

namespace {

using game_fixture::Key;
using game_fixture::Mode;
using game_fixture::Phase;
using screen_fixture::Game;

inline constexpr std::uint64_t MENU_TICKS = 900;

// The party walker's ticks, taps and waits for a phase, from the boot card,
// with the pictures taken on the way.
struct Walk : party_walk::Walker {
    screen_fixture::Screen& screen;
    std::array<bool, zorv_core::flow::PHASE_COUNT> shot{};

    explicit Walk(screen_fixture::Screen& s) : Walker(FromBoot{}), screen(s) {}

    void wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += game_fixture::STEP) tick();
    }

    bool until(Phase phase, std::uint64_t limit = MENU_TICKS) { return Walker::until(phase, limit); }

    // Taps `k` until the menu row is `row`.
    bool row(std::size_t want, Key k) {
        for (int i = 0; i < 16 && game.app.menu_row != want; ++i) tap(k);
        return game.app.menu_row == want;
    }

    // Title row `want`, reached with the arrow keys from the top left.
    bool title_row(std::size_t want) {
        static const std::vector<Key> paths[] = {
            {}, {Key::KeyD}, {Key::KeyS}, {Key::KeyD, Key::KeyS}, {Key::KeyS, Key::KeyS},
            {Key::KeyS, Key::KeyS, Key::KeyD}, {Key::KeyS, Key::KeyS, Key::KeyD, Key::KeyD},
        };
        for (int i = 0; i < 4; ++i) tap(Key::KeyW);
        tap(Key::KeyA);
        for (const Key k : paths[want]) tap(k);
        return game.app.menu_row == want;
    }

    // The whole frame as the frame drawer composes it, written as
    // walk/<phase number>-<name>.png.
    void shoot(const std::string& name) {
        auto& c = screen.canvas;
        zorv_vector::render::draw(game, c);
        ASSERT_TRUE(game.fonts);
        const auto phase = static_cast<std::size_t>(game.app.phase);
        char number[4];
        std::snprintf(number, sizeof number, "%02zu", phase);
        (void)zorv_vector::testing::shoot(c, "walk/" + std::string(number) + "-" + name);
        shot[phase] = true;
    }
};

TEST(MenuWalk, EveryPhaseFromBootToCredits) {
    NEED_SCREEN(screen);
    Walk w(screen);
    auto& app = w.game.app;
    ASSERT_EQ(app.phase, Phase::Boot);

    // The boot card, then the gag through its three acts.
    w.wait(1.0f);
    w.shoot("boot");
    w.tap(Key::Enter);
    ASSERT_EQ(app.phase, Phase::Gag);
    for (const auto& [at, name] : {std::pair{0.9f, "gag-lunge"}, std::pair{1.9f, "gag-studio"},
                                   std::pair{2.9f, "gag-pellwick"}, std::pair{3.9f, "gag-quorlax"}}) {
        while (app.phase == Phase::Gag && app.phase_time < at) w.tick();
        ASSERT_EQ(app.phase, Phase::Gag) << name;
        w.shoot(name);
    }
    ASSERT_TRUE(w.until(Phase::Title));
    w.wait(1.0f);
    w.shoot("title");

    // Settings, first the top of the list, then scrolled down.
    ASSERT_TRUE(w.title_row(4));
    w.shoot("title-settings-row");
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Settings));
    app.audio.toggle_mute();  // muted: the volume rows say MUTE
    w.shoot("settings-muted");
    app.audio.toggle_mute();
    ASSERT_TRUE(w.row(9, Key::KeyS));
    w.shoot("settings-scrolled");
    w.tap(Key::Escape);
    ASSERT_TRUE(w.until(Phase::Title));

    // A local party: the viewer joins, adds a computer, hands the seat to a
    // computer and watches the rounds to the verdict.
    ASSERT_TRUE(w.title_row(1));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Lobby));
    w.shoot("lobby-empty");
    w.tap(Key::KeyJ);
    w.tap(Key::KeyK);
    w.wait(0.5f);
    w.shoot("lobby");
    w.tap(Key::KeyL);
    w.tap(Key::KeyJ);
    ASSERT_TRUE(w.until(Phase::WorldSelect));
    w.tap(Key::KeyD);
    w.tap(Key::KeyS);
    w.wait(0.5f);
    w.shoot("world-select");
    app.spectate.target = 1;
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Intro));
    w.wait(0.4f);
    w.shoot("intro-party");
    ASSERT_TRUE(w.until(Phase::Verdict, 200'000));
    w.shoot("verdict");
    ASSERT_TRUE(w.row(2, Key::KeyS));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Title));

    // Training picks the opponent on the character screen.
    ASSERT_TRUE(w.title_row(2));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::CharacterSelect));
    w.tap(Key::Enter);
    w.wait(0.8f);
    w.shoot("character-select-training");
    w.tap(Key::Escape);
    w.tap(Key::Escape);
    ASSERT_TRUE(w.until(Phase::Title));

    // The arcade: a fighter, the first world, the rival's talk and the fight.
    ASSERT_TRUE(w.title_row(0));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::CharacterSelect));
    w.tap(Key::KeyD);
    w.wait(0.8f);
    w.shoot("character-select");
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::WorldSelect));
    w.wait(0.5f);
    w.shoot("world-select-arcade");  // the world of the party before, locked
    ASSERT_TRUE(w.row(0, Key::KeyA));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Talk));
    w.wait(0.6f);
    w.shoot("talk");
    ASSERT_TRUE(w.until(Phase::Intro));
    w.shoot("intro");
    ASSERT_TRUE(w.until(Phase::Fighting));
    w.wait(0.5f);
    w.shoot("fighting");
    w.tap(Key::Escape);
    ASSERT_TRUE(w.until(Phase::Paused));
    w.shoot("paused");
    w.tap(Key::Escape);
    ASSERT_TRUE(w.until(Phase::Fighting));
    w.game.start_rush(0);
    ASSERT_EQ(app.phase, Phase::Rush);
    w.wait(0.3f);
    w.shoot("rush");
    ASSERT_TRUE(w.until(Phase::Fighting));

    // The rival goes down: knockout and results.
    w.game.fighters[1].hp = -50.0f;
    ASSERT_TRUE(w.until(Phase::Knockout)) << int(app.phase) << " hp " << w.game.fighters[1].hp << " " << w.game.fighters.size();
    w.wait(0.4f);
    w.shoot("knockout");
    ASSERT_TRUE(w.until(Phase::Results));
    w.wait(0.5f);
    w.shoot("results");

    // The next match is lost: the continue screen, and a retry.
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Talk));
    ASSERT_TRUE(w.until(Phase::Fighting));
    w.game.fighters[0].hp = -50.0f;
    ASSERT_TRUE(w.until(Phase::Continue, 2000));
    w.wait(1.0f);
    w.shoot("continue");
    w.tap(Key::Enter);  // retry the stage

    // On to the final stage: the announcer's line and the boss, then the
    // ending and the credits.
    ASSERT_TRUE(w.until(Phase::Fighting));
    app.arcade_stage = zorv_core::arcade::STAGE_COUNT - 2;
    w.game.fighters[1].hp = -50.0f;
    ASSERT_TRUE(w.until(Phase::Results, 2000));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Talk));
    w.wait(1.0f);
    w.shoot("talk-final");
    ASSERT_TRUE(w.until(Phase::Fighting, 2000));
    for (int i = 0; i < 4000 && app.phase != Phase::Ending; ++i) {
        if (app.phase == Phase::Fighting && !w.game.fighters.empty()) w.game.fighters[1].hp = -50.0f;
        if (app.phase == Phase::Results && !app.transition) w.tap(Key::Enter);
        w.tick();
    }
    ASSERT_TRUE(w.until(Phase::Ending));
    w.wait(1.0f);
    w.shoot("ending-typing");
    w.wait(1.2f);
    w.shoot("ending");
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Credits));
    w.wait(4.0f);
    w.shoot("credits");
    w.wait(9.0f);
    w.shoot("credits-end");
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Title));

    // How to Play: a lesson over the practice, the pause menu and the last
    // page.
    ASSERT_TRUE(w.title_row(3));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::CharacterSelect));
    w.tap(Key::Enter);
    ASSERT_TRUE(w.until(Phase::Tutorial));
    w.wait(1.0f);
    w.shoot("tutorial");
    w.tap(Key::Escape);
    ASSERT_TRUE(app.tutorial_menu);
    w.shoot("tutorial-paused");
    w.tap(Key::Escape);
    ASSERT_FALSE(app.tutorial_menu);
    app.practice->tutorial = zorv_core::tutorial::Tutorial::at(zorv_core::tutorial::lesson::WALL_RUN.id);
    w.wait(0.3f);
    w.shoot("tutorial-wall-run");
    app.practice->tutorial = zorv_core::tutorial::Tutorial::at(zorv_core::tutorial::lesson::LAST_PAGE);
    w.wait(0.3f);
    w.shoot("tutorial-done");

    for (std::size_t p = 0; p < w.shot.size(); ++p) EXPECT_TRUE(w.shot[p]) << "no picture of phase " << p;
}

}  // namespace
