#include "zorv_core/lobby.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

using zorv_core::intent::MenuInput;
using zorv_core::lobby::Control;
using zorv_core::lobby::Entry;
using zorv_core::lobby::Lobby;
using zorv_core::lobby::LobbySlot;
using zorv_core::lobby::Outcome;
using zorv_core::lobby::Party;
using zorv_core::lobby::Update;
using zorv_core::roster::CharacterKind;

using Inputs = std::array<MenuInput, 5>;

// One device's press; `any` is set as the menu input sets it.
MenuInput press(bool MenuInput::*flag) {
  MenuInput in;
  in.*flag = true;
  in.any = true;
  return in;
}

MenuInput presses(std::initializer_list<bool MenuInput::*> flags) {
  MenuInput in;
  for (auto f : flags) in.*f = true;
  in.any = true;
  return in;
}

Update on(Lobby& lobby, std::initializer_list<std::pair<std::size_t, MenuInput>> by_device) {
  Inputs inputs{};
  for (const auto& [d, in] : by_device) inputs[d] = in;
  return lobby.update(inputs);
}

LobbySlot human(std::size_t device, std::size_t kind, bool ready = false) {
  return LobbySlot{Control::human(device), std::nullopt, kind, ready};
}

LobbySlot cpu(std::size_t kind, std::optional<std::size_t> host = std::nullopt) {
  return LobbySlot{Control::cpu(), host, kind, true};
}

std::vector<std::size_t> kinds(const Lobby& lobby) {
  std::vector<std::size_t> out;
  for (const auto& s : lobby.slots) out.push_back(s.kind);
  return out;
}

constexpr std::uint8_t MOVE = 0, CONFIRM = 1, BACK = 2, CHANGE = 3;

TEST(Lobby, PlayersJoinWithTheLowestFreeFightersUpToFourSeats) {
  Lobby lobby;
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::any)}, {1, press(&MenuInput::left)}}),
            (Update{Outcome::None, CONFIRM}));
  ASSERT_EQ(lobby.slots.size(), 2u);
  EXPECT_EQ(lobby.slots[0], human(0, 0));  // Dusko
  EXPECT_EQ(lobby.slots[1], human(1, 1));  // Pelton
  // A second join of the same device is not a join.
  EXPECT_FALSE(lobby.join(1));
  // A confirm counts as a press even without the any flag.
  MenuInput bare_confirm;
  bare_confirm.confirm = true;
  on(lobby, {{2, bare_confirm}, {3, press(&MenuInput::dash)}});
  EXPECT_EQ(lobby.slots.size(), 4u);
  // A fifth is refused without a sound.
  EXPECT_EQ(on(lobby, {{4, press(&MenuInput::any)}}), (Update{}));
  EXPECT_EQ(lobby.slots.size(), 4u);
  // An input with neither any nor back is skipped.
  MenuInput silent;
  silent.special = true;
  Lobby other;
  other.slots = {human(0, 0)};
  on(other, {{0, silent}});
  EXPECT_EQ(other.slots.size(), 1u);
}

TEST(Lobby, GridMovesSkipOtherPlayersButNotComputers) {
  struct Case {
    const char* what;
    std::vector<LobbySlot> slots;  // slot 0 moves
    int dx, dy;
    std::size_t expected;
  };
  const Case cases[] = {
      {"free neighbour", {human(0, 0)}, 1, 0, 1},
      {"left from column 0 wraps to column 3", {human(0, 0)}, -1, 0, 3},
      {"left in the second row stays in it", {human(0, 4)}, -1, 0, 7},
      {"skips a held neighbour", {human(0, 0), human(1, 1)}, 1, 0, 2},
      {"two held ahead: one column back", {human(0, 1), human(1, 2), human(2, 3)}, 1, 0, 0},
      {"a computer does not block", {human(0, 0), cpu(1)}, 1, 0, 1},
      {"down to the nearest free column, the lower on a tie", {human(0, 1), human(1, 5)}, 0, 1, 4},
      {"up from the top row wraps to the bottom row", {human(0, 2)}, 0, -1, 6},
      {"all sideways columns held: the vertical move", {human(0, 0), human(1, 1), human(2, 2), human(3, 3)}, 1, 1, 4},
      {"all sideways columns held and no vertical move", {human(0, 0), human(1, 1), human(2, 2), human(3, 3)}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Lobby lobby;
    lobby.slots = c.slots;
    EXPECT_EQ(lobby.step(0, c.dx, c.dy), c.expected) << c.what;
  }
}

TEST(Lobby, MovingPicksAFighterAndConfirmReadies) {
  Lobby lobby;
  lobby.slots = {human(0, 0), human(1, 1)};
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::right)}}), (Update{Outcome::None, MOVE}));
  EXPECT_EQ(lobby.slots[0].kind, 2u);
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::confirm)}}), (Update{Outcome::None, CONFIRM}));
  EXPECT_TRUE(lobby.slots[0].ready);
  // Ready: the fighter stays put, and one ready player cannot start alone.
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::right)}}), (Update{}));
  EXPECT_EQ(lobby.slots[0].kind, 2u);
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::confirm)}}).outcome, Outcome::None);
  // Back un-readies first.
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::back)}}), (Update{Outcome::None, BACK}));
  EXPECT_FALSE(lobby.slots[0].ready);
  EXPECT_EQ(lobby.slots.size(), 2u);
}

TEST(Lobby, ComputersAreAddedAndRemovedQuietlyBeyondTheLimits) {
  Lobby lobby;
  lobby.slots = {human(0, 0)};
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::special)}}), (Update{Outcome::None, CONFIRM}));
  ASSERT_EQ(lobby.slots.size(), 2u);
  EXPECT_EQ(lobby.slots[1], cpu(1));
  on(lobby, {{0, press(&MenuInput::special)}});
  on(lobby, {{0, press(&MenuInput::special)}});
  EXPECT_EQ(kinds(lobby), (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::special)}}), (Update{}));
  EXPECT_EQ(lobby.slots.size(), 4u);

  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::defend)}}), (Update{Outcome::None, BACK}));
  EXPECT_EQ(kinds(lobby), (std::vector<std::size_t>{0, 1, 2}));
  // Only computers without a host are removed.
  lobby.slots = {human(0, 0), cpu(1, 2)};
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::defend)}}), (Update{}));
  EXPECT_EQ(lobby.slots.size(), 2u);
}

TEST(Lobby, RemovingAComputerAheadOfThePlayerStillReadiesThePlayer) {
  Lobby lobby;
  lobby.slots = {cpu(0), human(1, 1)};
  EXPECT_EQ(on(lobby, {{1, presses({&MenuInput::defend, &MenuInput::confirm})}}),
            (Update{Outcome::None, CONFIRM}));
  ASSERT_EQ(lobby.slots.size(), 1u);
  EXPECT_EQ(lobby.slots[0], human(1, 1, true));
}

TEST(Lobby, HandingTheSeatToAComputerAndTakingItBack) {
  Lobby lobby;
  lobby.slots = {human(1, 0), human(2, 3)};
  EXPECT_EQ(on(lobby, {{2, press(&MenuInput::dash)}}), (Update{Outcome::None, CHANGE}));
  EXPECT_EQ(lobby.slots[1], cpu(3, 2));
  EXPECT_EQ(lobby.hosts(), 1u);
  EXPECT_EQ(lobby.hosted_by(2), 1u);
  EXPECT_FALSE(lobby.slot_of(2));

  // The host's left and right step the computer through all eight fighters.
  EXPECT_EQ(on(lobby, {{2, press(&MenuInput::left)}}), (Update{Outcome::None, MOVE}));
  EXPECT_EQ(lobby.slots[1].kind, 2u);
  lobby.slots[1].kind = 7;
  on(lobby, {{2, press(&MenuInput::right)}});
  // 0 is the other player's, so the computer is settled on the lowest free one.
  EXPECT_EQ(lobby.slots[1].kind, 1u);

  // In one step the other player moves onto the computer's fighter and the
  // host takes the seat back: the host moves on to the next free fighter.
  EXPECT_EQ(on(lobby, {{1, press(&MenuInput::right)}, {2, press(&MenuInput::dash)}}),
            (Update{Outcome::None, CHANGE}));
  EXPECT_EQ(lobby.slots[0], human(1, 1));
  EXPECT_EQ(lobby.slots[1], human(2, 2));
}

TEST(Lobby, BackLeavesOnlyWhenNoPlayerOrHostRemains) {
  Lobby lobby;
  lobby.slots = {human(0, 0), cpu(1, 1)};
  // The last player leaves; the hosted computer keeps the lobby open.
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::back)}}), (Update{Outcome::None, BACK}));
  EXPECT_EQ(lobby.slots.size(), 1u);
  // A device without a seat cannot leave a lobby that someone still hosts.
  EXPECT_EQ(on(lobby, {{3, press(&MenuInput::back)}}), (Update{}));
  // The host's back leaves.
  EXPECT_EQ(on(lobby, {{1, press(&MenuInput::back)}}), (Update{Outcome::Leave, BACK}));

  // With a player present, the host's back only lets go of the computer.
  lobby.slots = {human(0, 0), cpu(1, 1)};
  EXPECT_EQ(on(lobby, {{1, press(&MenuInput::back)}}), (Update{Outcome::None, BACK}));
  EXPECT_EQ(lobby.slots[1], cpu(1));

  // The last player of a lobby of plain computers leaves it.
  lobby.slots = {human(0, 0), cpu(1)};
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::back)}}), (Update{Outcome::Leave, BACK}));

  // An empty lobby is left by any back.
  Lobby empty;
  EXPECT_EQ(on(empty, {{4, press(&MenuInput::back)}}), (Update{Outcome::Leave, BACK}));
}

TEST(Lobby, ConfirmStartsOnlyWhenEveryoneIsReadyAndStopsTheStep) {
  Lobby lobby;
  lobby.slots = {human(0, 0, true), human(1, 1)};
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::confirm)}}).outcome, Outcome::None);
  lobby.slots[1].ready = true;
  // Device 2 would join, but the start ends the step first.
  EXPECT_EQ(on(lobby, {{0, press(&MenuInput::confirm)}, {2, press(&MenuInput::any)}}),
            (Update{Outcome::Start, CONFIRM}));
  EXPECT_EQ(lobby.slots.size(), 2u);

  // A host may start too.
  lobby.slots = {human(0, 0, true), cpu(1, 3)};
  EXPECT_EQ(on(lobby, {{3, press(&MenuInput::confirm)}}), (Update{Outcome::Start, CONFIRM}));
}

TEST(Lobby, ComputersAvoidPlayersAndEachOtherOnlyWhilePlayersArePresent) {
  struct Case {
    const char* what;
    std::vector<LobbySlot> slots;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"no player: computers may share", {cpu(3), cpu(3)}, {3, 3}},
      {"a player: distinct fighters", {human(0, 0), cpu(0), cpu(0)}, {0, 1, 2}},
      {"a hosted computer avoids only the players", {human(0, 0), cpu(1), cpu(1, 1)}, {0, 1, 1}},
      {"an unhosted one after it avoids both", {human(0, 0), cpu(1, 1), cpu(1)}, {0, 1, 2}},
      {"a hosted computer alone keeps its fighter", {cpu(5, 0), cpu(5)}, {5, 5}},
  };
  for (const Case& c : cases) {
    Lobby lobby;
    lobby.slots = c.slots;
    for (auto& s : lobby.slots) s.ready = false;
    lobby.settle_cpus();
    EXPECT_EQ(kinds(lobby), c.expected) << c.what;
    for (const auto& s : lobby.slots) EXPECT_EQ(s.ready, s.control.is_cpu()) << c.what;
  }
}

TEST(Lobby, PartyTakesTheSeatsInOrderWithDefaultsBehind) {
  Lobby lobby;
  lobby.slots = {human(3, 6), cpu(2), human(0, 7)};
  const Party p = lobby.party();
  EXPECT_EQ(p.count, 3u);
  EXPECT_EQ(p.entries[0], (Entry{Control::human(3), CharacterKind::Gravok}));
  EXPECT_EQ(p.entries[1], (Entry{Control::cpu(), CharacterKind::Kestri}));
  EXPECT_EQ(p.entries[2], (Entry{Control::human(0), CharacterKind::Vorsk}));
  EXPECT_EQ(p.entries[3], (Entry{Control::cpu(), CharacterKind::Dusko}));
  EXPECT_EQ(p.counted().size(), 3u);
  EXPECT_FALSE(p.watched());

  const Party initial = Party::initial();
  EXPECT_EQ(Lobby{}.party(), initial);
  EXPECT_EQ(initial.count, 2u);
  EXPECT_EQ(initial.entries[1], (Entry{Control::human(1), CharacterKind::TurboMechaKestri}));

  lobby.slots = {cpu(0), cpu(0)};
  EXPECT_TRUE(lobby.party().watched());
  Party none = initial;
  none.count = 0;
  EXPECT_TRUE(none.watched());
}

TEST(Lobby, ComingBackMakesPlayersReadyUpAgain) {
  Lobby lobby;
  lobby.slots = {human(0, 0, true), cpu(1), cpu(2, 1)};
  lobby.slots[1].ready = false;
  lobby.reready();
  EXPECT_FALSE(lobby.slots[0].ready);
  EXPECT_TRUE(lobby.slots[1].ready);
  EXPECT_TRUE(lobby.slots[2].ready);
}

}  // namespace
