#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "support/party_walk.hpp"

// Watched parties of computers walked through the real menus: every party
// that starts from the lobby fights its own rounds from a clean record,
// whichever way the viewer came back to the lobby, while a rematch and a
// new party keep the viewer's win target and speed.
namespace {

using party_walk::Exit;
using party_walk::Party;
using party_walk::Plan;
using party_walk::Walker;
using game_fixture::Key;
using zorv_core::spectate::Spectate;

constexpr std::array<std::uint8_t, 2> NO_WINS{0, 0};
constexpr std::array<std::uint32_t, 2> NO_COMBOS{0, 0};

// A party that started from a clean record, fought until one side had the
// target's wins, and left in the record exactly its own rounds.
void expect_own_record(const Party& party, std::uint8_t target, std::uint8_t speed, const std::string& label) {
  ASSERT_TRUE(party.reached_verdict) << label;
  EXPECT_EQ(party.at_start.wins, NO_WINS) << label;
  EXPECT_EQ(party.at_start.time, 0.0f) << label;
  EXPECT_EQ(party.at_start.best_combo, NO_COMBOS) << label;
  EXPECT_EQ(party.at_start.camera, 0) << label;
  EXPECT_EQ(party.at_start.target, target) << label;
  EXPECT_EQ(party.at_start.speed, speed) << label;
  EXPECT_GE(party.rounds, target) << label;
  const Spectate& end = party.at_verdict;
  EXPECT_EQ(std::max(end.wins[0], end.wins[1]), target) << label;
  EXPECT_EQ(std::size_t{end.wins[0]} + end.wins[1], party.rounds) << label;
  EXPECT_GT(end.time, 0.0f) << label;
  EXPECT_FLOAT_EQ(end.time, party.fighting_time) << label;
  EXPECT_EQ(end.best_combo, party.best_combo) << label;
}

TEST(WatchedParties, EveryPartyFromTheLobbyPlaysItsOwnRounds) {
  Walker w;
  w.game.app.spectate.target = 2;

  // The first party: the viewer raises the speed twice and moves the camera.
  Plan first{2, 0, 0, 0, {Key::KeyD, Key::KeyD, Key::KeyW}};
  const Party one = w.play(first);
  expect_own_record(one, 2, 1, "first party");
  EXPECT_EQ(one.at_verdict.speed, 3);
  EXPECT_EQ(one.at_verdict.camera, 1);

  // "Back to the lobby" and a new party of three elsewhere.
  ASSERT_TRUE(w.leave_verdict(Exit::BackToLobby));
  expect_own_record(w.play(Plan{3, 5, 2, 3, {}}), 2, 3, "after back to the lobby");

  // "Quit to title", then a new Versus party.
  ASSERT_TRUE(w.leave_verdict(Exit::QuitToTitle));
  expect_own_record(w.play(Plan{4, 2, 3, 1, {}}), 2, 3, "after quit to title");

  // A rematch starts the rounds over too, with the same target and speed.
  ASSERT_TRUE(w.leave_verdict(Exit::Rematch));
  expect_own_record(w.play(Plan{}), 2, 3, "rematch");
}

TEST(WatchedParties, BackToBackPartiesEachFightTheirRounds) {
  // The run of the zorv-parties tool, a few parties long: every way out of
  // the verdict comes round twice.
  Walker w;
  std::size_t played = 0;
  party_walk::run(
      w, [](std::size_t n) { return n < 6; },
      [&](std::size_t n, const Party& party) {
        expect_own_record(party, 3, 1, "party " + std::to_string(n));
        ++played;
      });
  EXPECT_EQ(played, 6u);
}

}  // namespace
