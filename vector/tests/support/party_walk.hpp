#pragma once

// Watched parties walked through the real menus of a headless vector Game,
// as a viewer would: "Versus" on the title, the lobby filled with
// computers, a world and area on the world select, the rounds fought by the
// computers up to the verdict, and one of the verdict's ways out. For tests
// and the zorv-parties tool. Include as "support/party_walk.hpp".

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/game_fixture.hpp"
#include "zorv_core/spectate.hpp"

namespace party_walk {

using game_fixture::Game;
using game_fixture::Key;
using game_fixture::Phase;
using zorv_core::spectate::Spectate;

// Ticks a party may take before the walk gives up on it.
inline constexpr std::uint64_t PARTY_TICKS = 400'000;
// Ticks a menu may take to answer.
inline constexpr std::uint64_t MENU_TICKS = 600;

// What the viewer picks for a party.
struct Plan {
  std::size_t fighters = 2;    // 2 to 4, every one a computer
  std::size_t kind_steps = 0;  // moves of the viewer's computer to the next fighter
  std::size_t world = 0;       // 0 to 3
  std::size_t area = 0;        // 0 to 3
  // Keys the viewer taps once the first round fights: right raises the
  // watch speed, up moves the camera on.
  std::vector<Key> watch_taps;
};

// What one party did, seen from outside.
struct Party {
  bool reached_verdict = false;
  std::size_t rounds = 0;              // matches fought, each begun by an intro
  Spectate at_start;                   // the watch record as its first round began
  Spectate at_verdict;                 // and at its verdict
  float fighting_time = 0.0f;          // its rounds' match clocks, summed in order
  std::array<std::uint32_t, 2> best_combo{};  // the best of its rounds' combos
  std::uint64_t ticks = 0;
};

// The verdict's rows, in order.
enum class Exit : std::uint8_t { Rematch, BackToLobby, QuitToTitle };

struct Walker {
  Game game = game_fixture::scripted_game();
  std::uint64_t ticks = 0;

  Walker() { game.app.phase = Phase::Title; }
  // A walk from the boot card, where the game itself starts.
  struct FromBoot {};
  explicit Walker(FromBoot) {}

  void tick() {
    game.tick(game_fixture::STEP);
    ++ticks;
  }

  // Holds a key for one tick and lets it go for one.
  void tap(Key k) {
    game_fixture::hold(game, k);
    tick();
    game_fixture::release(game, k);
    tick();
  }

  // Ticks until the phase is `phase` with no fade running.
  bool until(Phase phase, std::uint64_t limit = MENU_TICKS) {
    for (std::uint64_t i = 0; i < limit && (game.app.phase != phase || game.app.transition); ++i) tick();
    return game.app.phase == phase && !game.app.transition;
  }

  // From the title to the lobby of a new party.
  bool versus_from_title() {
    if (!until(Phase::Title)) return false;
    for (int i = 0; i < 8 && game.app.menu_row != 1; ++i) tap(Key::KeyD);
    tap(Key::Enter);
    return until(Phase::Lobby);
  }

  // The lobby made up as planned, then the party started: on to the world
  // select. A fresh lobby gets the viewer's seat handed to a computer; a
  // lobby the viewer came back to keeps that computer and renews the rest.
  // J stands for confirm here: Enter would seat the arrows player.
  bool start_in_lobby(const Plan& plan) {
    if (!until(Phase::Lobby)) return false;
    const std::size_t others = std::clamp<std::size_t>(plan.fighters, 2, 4) - 1;
    if (game.app.lobby.slots.empty()) {
      tap(Key::KeyJ);  // the viewer joins
      for (std::size_t i = 0; i < others; ++i) tap(Key::KeyK);
      tap(Key::KeyL);  // and hands the seat to a computer
    } else {
      for (std::size_t i = 0; i < 3; ++i) tap(Key::KeyI);
      for (std::size_t i = 0; i < others; ++i) tap(Key::KeyK);
    }
    for (std::size_t i = 0; i < plan.kind_steps % 8; ++i) tap(Key::KeyD);
    tap(Key::KeyJ);
    return until(Phase::WorldSelect);
  }

  // The planned world and area on the world select, and the first intro.
  bool choose_area(const Plan& plan) {
    if (!until(Phase::WorldSelect)) return false;
    for (int i = 0; i < 8 && game.app.menu_row != plan.world % 4; ++i) tap(Key::KeyD);
    for (int i = 0; i < 8 && game.app.area.area != plan.area % 4; ++i) tap(Key::KeyS);
    tap(Key::Enter);
    return until(Phase::Intro);
  }

  // Lets the computers fight the party's rounds up to the verdict, the
  // viewer tapping the planned keys as the first round fights.
  Party watch_to_verdict(const Plan& plan, std::uint64_t limit = PARTY_TICKS) {
    Party party;
    const std::uint64_t start = ticks;
    Phase before = Phase::Verdict;  // so that a party already in its intro counts it
    float clock = 0.0f;
    std::array<std::uint32_t, 2> combo{};
    std::size_t tapped = 0;
    bool holding = false;
    while (ticks - start < limit) {
      const Phase now = game.app.phase;
      // Each key down for one tick, up for the next.
      if (holding) {
        game_fixture::release(game, plan.watch_taps[tapped++]);
        holding = false;
      } else if (now == Phase::Fighting && tapped < plan.watch_taps.size()) {
        game_fixture::hold(game, plan.watch_taps[tapped]);
        holding = true;
      }
      if (now == Phase::Intro && before != Phase::Intro) {
        if (party.rounds == 0) party.at_start = game.app.spectate;
        ++party.rounds;
      }
      if (before == Phase::Knockout && now != Phase::Knockout) {
        party.fighting_time += clock;
        for (std::size_t k = 0; k < 2; ++k) party.best_combo[k] = std::max(party.best_combo[k], combo[k]);
      }
      if (now == Phase::Verdict && !game.app.transition) {
        party.reached_verdict = true;
        break;
      }
      before = now;
      tick();
      // The match clock and combos stand still through the knockout; the
      // next round's set-up clears them in the tick that leaves it.
      if (game.app.phase == Phase::Knockout) {
        clock = game.app.match_clock;
        combo = {game.app.best_combo[0], game.app.best_combo[1]};
      }
    }
    party.at_verdict = game.app.spectate;
    party.ticks = ticks - start;
    return party;
  }

  // One of the verdict's rows; true once its screen stands.
  bool leave_verdict(Exit exit) {
    if (!until(Phase::Verdict)) return false;
    for (int i = 0; i < 4 && game.app.menu_row != static_cast<std::size_t>(exit); ++i) tap(Key::KeyS);
    tap(Key::Enter);
    switch (exit) {
      case Exit::Rematch: return until(Phase::Intro);
      case Exit::BackToLobby: return until(Phase::Lobby);
      case Exit::QuitToTitle: return until(Phase::Title);
    }
    return false;
  }

  // A whole new party from wherever the last one left the game: the title,
  // the lobby, or the intro of a rematch.
  Party play(const Plan& plan) {
    if (game.app.phase == Phase::Title && !versus_from_title()) return {};
    if (game.app.phase == Phase::Lobby && !(start_in_lobby(plan) && choose_area(plan))) return {};
    return watch_to_verdict(plan);
  }
};

// The plan of party n of a run of parties: every fighter count, fighter and
// area comes round in turn.
inline Plan plan_of(std::size_t n) { return Plan{2 + n % 3, n % 8, n % 4, (n / 4) % 4, {}}; }

// How party n of a run is left: back to the lobby, quit to title, rematch,
// in turn.
inline Exit exit_of(std::size_t n) { return static_cast<Exit>((n + 1) % 3); }

// Plays parties back to back while `more(n)` holds, handing each to
// `seen(n, party)`; stops early when a party does not reach its verdict.
template <class More, class Seen>
void run(Walker& walker, More more, Seen seen) {
  for (std::size_t n = 0; more(n); ++n) {
    const Party party = walker.play(plan_of(n));
    seen(n, party);
    if (!party.reached_verdict || !walker.leave_verdict(exit_of(n))) return;
  }
}

}  // namespace party_walk
