// The character select and the lobby.

#include "zorv_vector/ui/roster.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ui/screen_fixture.hpp"
#include "zorv_vector/ui/lobby.hpp"
#include "zorv_vector/ui/menus.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::Game;
using screen_fixture::Mode;
using screen_fixture::Phase;
using K = zorv_core::roster::CharacterKind;
using zorv_core::lobby::Control;
using zorv_core::lobby::LobbySlot;

TEST(CharacterSelect, ShownOpponentFallsBackWhenNoneOrTheSameIsChosen) {
    struct Case {
        K player;
        std::optional<K> chosen;
        K shown;
    };
    // When nothing is chosen, or the player's own kind is chosen, the fallback is
    // TurboMechaKestri, or Dusko when the player is TurboMechaKestri. Any other choice is shown as
    // it is.
    const Case cases[] = {
        {K::Dusko, std::nullopt, K::TurboMechaKestri},
        {K::Gravok, std::nullopt, K::TurboMechaKestri},
        {K::TurboMechaKestri, std::nullopt, K::Dusko},
        {K::Pelton, K::Pelton, K::TurboMechaKestri},
        {K::TurboMechaKestri, K::TurboMechaKestri, K::Dusko},
        {K::Dusko, K::Vorsk, K::Vorsk},
        {K::TurboMechaKestri, K::Kestri, K::Kestri},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roster::shown_opponent(c.player, c.chosen), c.shown)
            << int(c.player) << " " << (c.chosen ? int(*c.chosen) : -1);
    }
}

TEST(CharacterSelect, CardsSlideInOneAfterAnother) {
    // Card i starts at 0.05 i and is in place 0.3 s later; the last at 0.65.
    for (std::size_t i = 0; i < 8; ++i) {
        const float start = 0.05f * static_cast<float>(i);
        // Exact equality at both ends shows the reveal is held at 0 before the start and at 1 once
        // 0.3 s have passed.
        EXPECT_EQ(roster::card_reveal(i, start), 0.0f) << i;
        EXPECT_GT(roster::card_reveal(i, start + 0.15f), 0.0f) << i;
        EXPECT_LT(roster::card_reveal(i, start + 0.15f), 1.0f) << i;
        EXPECT_EQ(roster::card_reveal(i, start + 0.3f), 1.0f) << i;
    }
    // Card 7 starts at 0.35 s, so at 0.64 s it is still sliding.
    EXPECT_LT(roster::card_reveal(7, 0.64f), 1.0f);
    EXPECT_EQ(roster::card_reveal(7, 0.65f), 1.0f);
}

TEST(CharacterSelect, LevelFieldAndDescriptionByModeAndClampedLevel) {
    EXPECT_EQ(roster::level_field(Mode::VersusCpu, 0), "CPU Lv 0: Rookie");
    EXPECT_EQ(roster::level_field(Mode::Arcade, 3), "CPU Lv 3: Normal");
    // Level 9 and level 200 both give Brutal, so the name comes from a clamped level, while the
    // field prints the level as given.
    EXPECT_EQ(roster::level_field(Mode::VersusCpu, 9), "CPU Lv 9: Brutal");
    // Modes without a CPU level show fixed text whatever level is passed.
    EXPECT_EQ(roster::level_field(Mode::LocalParty, 3), "Local players");
    EXPECT_EQ(roster::level_field(Mode::Training, 3), "CPU: Dummy");
    EXPECT_EQ(roster::level_field(Mode::HowToPlay, 3), "No opponent");
    EXPECT_EQ(roster::mode_description(Mode::VersusCpu, 0), "Rookie: slow reactions, a gentle first opponent");
    EXPECT_EQ(roster::mode_description(Mode::Arcade, 200), "Brutal: near-perfect reactions and relentless pressure");
    EXPECT_EQ(roster::mode_description(Mode::Training, 3), "CPU Dummy: stands still and never hits back");
}

TEST(CharacterSelect, OpponentCardOnlyInVersusCpuAndTraining) {
    NEED_SCREEN(screen);
    // The opponent card is red (Turbo Mecha Kestri, grid cell 5 at x 262,
    // y 330); probe its rim's inner face beside the portrait.
    const auto card_red = [&](Mode mode) {
        // A new silent game for each mode keeps one mode's state out of the next.
        Game g = Game::silent();
        g.app.phase = Phase::CharacterSelect;
        g.app.mode = mode;
        // At 2 s every card is in place (the last settles at 0.65 s), so the probe sees each card
        // at rest.
        g.app.phase_time = 2.0f;
        g.app.menu_row = 2;
        // Clearing first leaves only this draw over the dark blue background.
        screen.clear();
        character_select_screen(screen.canvas, g, screen.fonts);
        const auto shot = zorv_vector::testing::shoot(
            screen.canvas, "ui/character-select/" + std::string(zorv_core::flow::label(mode)));
        // The probe sits 12 px right and 100 px down from the cell corner at 262, 330. Red means a
        // high red channel and a low green one.
        const auto p = zorv_vector::testing::pixel(shot, 262 + 12, 330 + 100);
        return p[0] > 150 && p[1] < 90;
    };
    EXPECT_TRUE(card_red(Mode::VersusCpu));
    EXPECT_TRUE(card_red(Mode::Training));
    EXPECT_FALSE(card_red(Mode::Arcade));
    EXPECT_FALSE(card_red(Mode::LocalParty));
    EXPECT_FALSE(card_red(Mode::HowToPlay));
}

TEST(Lobby, LabelsAndInstructions) {
    // Index 3 is the fourth pad, while 4 names the arrow keys.
    EXPECT_EQ(lobby::device_label(0), "Keyboard WASD / Pad 1");
    EXPECT_EQ(lobby::device_label(3), "Pad 4");
    EXPECT_EQ(lobby::device_label(4), "Keyboard Arrows");

    // A human reads P plus the seat index plus one, whatever the device: device 4 in seat 2 reads
    // P3. A computer shows its optional index, one-based, in brackets when it has one.
    EXPECT_EQ(lobby::seat_label(LobbySlot{Control::human(0), std::nullopt, 0, false}, 0), "P1");
    EXPECT_EQ(lobby::seat_label(LobbySlot{Control::human(4), std::nullopt, 0, false}, 2), "P3");
    EXPECT_EQ(lobby::seat_label(LobbySlot{Control::cpu(), std::size_t{1}, 0, true}, 0), "CPU (P2)");
    EXPECT_EQ(lobby::seat_label(LobbySlot{Control::cpu(), std::nullopt, 0, true}, 1), "CPU");

    zorv_core::lobby::Lobby l;
    // An empty lobby only asks players to join.
    EXPECT_EQ(lobby::instructions(l), "Press any key on a keyboard seat or pad to join");
    l.slots.push_back(LobbySlot{Control::human(0), std::nullopt, 0, false});
    // A single joined human who is not ready gets the picking help.
    EXPECT_EQ(lobby::instructions(l).substr(0, 13), "Move to pick,");
    l.slots.push_back(LobbySlot{Control::cpu(), std::nullopt, 5, true});
    l.slots[0].ready = true;
    // The assert makes the last check test the text, not the start rule: one ready human and one
    // ready computer may start.
    ASSERT_TRUE(l.can_start());
    EXPECT_EQ(lobby::instructions(l), "Everybody is ready - any player: Confirm to start");
}

TEST(Lobby, SeatsFillFromTheLeftAndComputersShowNoDevice) {
    NEED_SCREEN(screen);
    Game g = Game::silent();
    g.app.phase = Phase::Lobby;
    // A human on device 1 and a computer fill seats 0 and 1, so seats 2 and 3 stay empty.
    g.app.lobby.slots.push_back(LobbySlot{Control::human(1), std::nullopt, 2, false});
    g.app.lobby.slots.push_back(LobbySlot{Control::cpu(), std::nullopt, 6, true});
    screen.clear();
    lobby::lobby(screen.canvas, g, screen.fonts);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui/lobby/two-seats");
    // Seat colours 0 and 1 on the first two cards, the empty grey on the
    // last two (probed at the card's lower left, clear of text and figure).
    const auto at = [&](int card) { return zorv_vector::testing::pixel(shot, 70 + 290 * card + 20, 495); };
    EXPECT_GT(at(0)[2], 150);  // blue
    EXPECT_GT(at(1)[0], 150);  // red
    EXPECT_LT(at(1)[1], 90);
    for (int card : {2, 3}) EXPECT_NEAR(at(card)[0], at(card)[2], 40) << card;  // grey
    // A player's device label is drawn in the card's top right; a computer
    // has none there.
    bool text_on_player = false;
    bool text_on_cpu = false;
    // The band x 150 to 258 is scanned at y 158 on card 0 (offset 70) and card 1 (offset 360). A
    // red channel above 240 counts as label ink.
    for (int x = 150; x < 258; ++x) {
        text_on_player = text_on_player || zorv_vector::testing::pixel(shot, 70 + x, 158)[0] > 240;
        text_on_cpu = text_on_cpu || zorv_vector::testing::pixel(shot, 360 + x, 158)[0] > 240;
    }
    EXPECT_TRUE(text_on_player);
    EXPECT_FALSE(text_on_cpu);
}

}  // namespace
