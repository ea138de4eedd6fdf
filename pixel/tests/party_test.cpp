// Local parties in the pixel style, played through the shell as the game
// runs them: seats joined in the lobby with their own keys, and parties of
// computers watched round after round.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_pixel/shell.hpp"

namespace {

using namespace zorv_pixel;
using control_scheme::key::Key;
using shell::Shell;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel_test::CodeArt;

// A shell on the title screen whose App reads scripted keys.
Shell scripted_shell() {
  Shell s = zorv_pixel_test::title_shell();
  s.devices();
  return s;
}

void hold(Shell& s, Key k) { s.devices().keys.insert(k); }
void release(Shell& s, Key k) { s.devices().keys.erase(k); }

// A key down for one step and up for the next.
void tap(Shell& s, Key k) {
  hold(s, k);
  s.step();
  release(s, k);
  s.step();
}

// Steps until the phase stands with no fade running; false after `limit`.
bool settle_in(Shell& s, Phase phase, int limit = 600) {
  for (int i = 0; i < limit && (s.app.phase != phase || s.app.transition); ++i) s.step();
  return s.app.phase == phase && !s.app.transition;
}

// "Versus" on the title, then the lobby: the keyboard seat joins with J and
// readies, the arrows seat joins with comma and readies, the party starts,
// and the first world's intro plays out up to the fight.
bool keyboard_and_arrows_party(Shell& s) {
  if (!settle_in(s, Phase::Title)) return false;
  for (int i = 0; i < 8 && s.app.menu_row != 1; ++i) tap(s, Key::KeyD);
  tap(s, Key::Enter);
  if (!settle_in(s, Phase::Lobby)) return false;
  tap(s, Key::KeyJ);   // joins
  tap(s, Key::KeyJ);   // ready
  tap(s, Key::Comma);  // joins
  tap(s, Key::Comma);  // ready
  tap(s, Key::KeyJ);   // everybody is ready: start
  if (!settle_in(s, Phase::WorldSelect)) return false;
  tap(s, Key::KeyJ);
  return settle_in(s, Phase::Fighting);
}

// Steps with keys held, then lets them go.
void hold_for(Shell& s, std::initializer_list<Key> keys, int steps) {
  for (const Key k : keys) hold(s, k);
  for (int i = 0; i < steps; ++i) s.step();
  for (const Key k : keys) release(s, k);
}

// Steps until fighter i stands on the ground with no attack running.
bool until_standing(Shell& s, std::size_t i) {
  for (int n = 0; n < 240; ++n) {
    const auto& f = s.game->fighters[i];
    if (f.mover.state == zorv_core::movement::MoveState::Ground && !f.attack) return true;
    s.step();
  }
  return false;
}

TEST(PixelParty, TheArrowsSeatSteersItsFighter) {
  CodeArt art;
  Shell s = scripted_shell();
  ASSERT_TRUE(keyboard_and_arrows_party(s));
  ASSERT_EQ(s.game->fighters.size(), 2u);
  ASSERT_EQ(s.game->pilots[0], game::Pilot(game::pilot::Human{0}));
  ASSERT_EQ(s.game->pilots[1], game::Pilot(game::pilot::Human{4}));
  auto fighter = [&](std::size_t i) -> const zorv_core::fight::fighter::Fighter& { return s.game->fighters[i]; };

  // The arrows move fighter 1 both ways; the keyboard seat's fighter stays.
  ASSERT_TRUE(until_standing(s, 1));
  const float x0 = fighter(0).mover.pos.x;
  for (const auto& [key, sign] : {std::pair{Key::ArrowRight, 1.0f}, std::pair{Key::ArrowLeft, -1.0f}}) {
    const float x1 = fighter(1).mover.pos.x;
    hold_for(s, {key}, 30);
    EXPECT_GT(sign * (fighter(1).mover.pos.x - x1), 1.0f) << static_cast<int>(key);
    EXPECT_EQ(fighter(1).facing_right, sign > 0.0f);
  }
  EXPECT_NEAR(fighter(0).mover.pos.x, x0, 0.05f);

  // Enter jumps.
  ASSERT_TRUE(until_standing(s, 1));
  tap(s, Key::Enter);
  EXPECT_EQ(fighter(1).mover.state, zorv_core::movement::MoveState::Air);
  EXPECT_LT(fighter(1).mover.vel.y, 0.0f);

  // Comma attacks.
  ASSERT_TRUE(until_standing(s, 1));
  hold(s, Key::Comma);
  s.step();
  EXPECT_TRUE(fighter(1).attack.has_value());
  release(s, Key::Comma);
  for (int i = 0; i < 60; ++i) s.step();

  // In a rush duel, comma and Enter are the arrows seat's presses, J the
  // keyboard seat's.
  s.game->outcome = game::outcome::Rush{};
  s.game->rush = game::Rush::begin(1, 0);
  s.game->rush_left = 2.0f;
  s.game->hitstop = 0.0f;
  s.app.phase = Phase::Rush;
  tap(s, Key::Comma);
  tap(s, Key::Enter);
  tap(s, Key::KeyJ);
  EXPECT_EQ(s.game->rush.presses[1], 2u);
  EXPECT_EQ(s.game->rush.presses[0], 1u);

  // Period and a fresh comma try the super cut.
  s.game->outcome = game::outcome::None{};
  s.app.phase = Phase::Fighting;
  s.game->hitstop = 0.0f;
  s.game->fighters[1].mover.pos = fighter(0).mover.pos + game::Vec{1.5f, 0.0f};
  s.game->fighters[1].energy = 100.0f;
  hold_for(s, {Key::Period, Key::Comma}, 1);
  ASSERT_TRUE(s.game->super_cut.has_value());
  EXPECT_EQ(s.game->super_cut->attacker, 1u);
  EXPECT_EQ(s.game->super_cut->target, 0u);
}

// ---- Watched parties ----

// A party of computers as the lobby makes it when computers are added
// (each takes the lowest fighter not taken: Dusko, Pelton, Kestri), two or
// three of them, on one area or another, first to two.
void watched_party(Shell& s, std::size_t n) {
  s.app.mode = zorv_core::flow::Mode::LocalParty;
  s.app.party.count = 2 + n % 2;
  for (std::size_t i = 0; i < s.app.party.count; ++i) {
    s.app.party.entries[i] = zorv_core::lobby::Entry{zorv_core::lobby::Control::cpu(), static_cast<CharacterKind>(i)};
  }
  s.app.area = {n / 2 % 4, n / 3 % 4};
  s.app.spectate.clear_rounds();
  s.app.spectate.target = 2;
}

// One watched round: who won and how many steps it was fought.
struct Round {
  std::size_t winner = 0;
  std::uint64_t ticks = 0;
  friend auto operator<=>(const Round&, const Round&) = default;
};

// The rounds of a watched party up to its verdict.
std::vector<Round> watch(Shell& s) {
  std::vector<Round> rounds;
  s.app.fade_to(Phase::Intro);
  Phase before = s.app.phase;
  for (int i = 0; i < 200'000 && !(s.app.phase == Phase::Verdict && !s.app.transition); ++i) {
    s.step();
    if (s.app.phase == Phase::Knockout && before != Phase::Knockout) rounds.push_back({s.app.winner, s.game->ticks});
    before = s.app.phase;
  }
  return rounds;
}

TEST(PixelParty, WatchedRoundsPlayOutDifferentlyAndEachReplays) {
  CodeArt art;
  std::set<std::size_t> winners;
  for (std::size_t n = 0; n < 10; ++n) {
    Shell s = scripted_shell();
    watched_party(s, n);
    const std::vector<Round> rounds = watch(s);
    SCOPED_TRACE(n);
    ASSERT_EQ(s.app.phase, Phase::Verdict);
    ASSERT_GE(rounds.size(), 2u);
    // No two rounds of a party alike.
    EXPECT_EQ(std::set<Round>(rounds.begin(), rounds.end()).size(), rounds.size());
    for (const Round& r : rounds) winners.insert(r.winner);
  }
  EXPECT_GT(winners.size(), 1u);
}

// A digest of the fighters after a number of computer steps of round
// `round` of a series.
std::uint64_t played(std::uint32_t round, int steps) {
  const std::vector<std::pair<CharacterKind, game::Pilot>> pairs{{CharacterKind::Kestri, game::pilot::Cpu{}},
                                                                 {CharacterKind::Gravok, game::pilot::Cpu{}}};
  game::Game g = game::Game::party(zorv_pixel_test::training_level(), pairs).with_difficulty(4).with_round(round);
  std::uint64_t h = 1469598103934665603ULL;
  for (int i = 0; i < steps; ++i) {
    g.step({});
    for (const auto& f : g.fighters) {
      for (const float v : {f.mover.pos.x, f.mover.pos.y, f.hp}) {
        h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ULL;
      }
    }
  }
  return h;
}

TEST(PixelParty, TheRoundNumberSeedsTheMatch) {
  // Round 0 keeps the fixed seed; later rounds move it on, each its own.
  EXPECT_EQ(game::round_seed(0), 1592594996u);
  std::set<std::uint32_t> states;
  for (std::uint32_t r = 0; r < 64; ++r) states.insert(zorv_core::math::Rng(game::round_seed(r)).state());
  EXPECT_EQ(states.size(), 64u);

  // The same round plays the same; another round plays otherwise.
  EXPECT_EQ(played(3, 900), played(3, 900));
  EXPECT_NE(played(3, 900), played(4, 900));
  EXPECT_NE(played(0, 900), played(1, 900));
}

}  // namespace
