#pragma once

// Headless vector Games for tests and benchmarks: a silent App with scripted
// keys, matches set up directly from a mode and a line-up, and a digest of
// the match state for determinism checks. Include as
// "support/game_fixture.hpp".

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "control_scheme/key.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/game.hpp"

namespace game_fixture {

using control_scheme::key::Key;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_vector::game::Game;

inline constexpr float STEP = zorv_core::app::STEP;

// A silent Game whose App reads scripted keys.
inline Game scripted_game() {
  Game g = Game::silent();
  g.app.scripted.emplace();
  return g;
}

// A Versus CPU match of the player's kind against the rival on (world,
// area), set up and in Fighting.
inline void versus(Game& g, CharacterKind player, CharacterKind rival, std::size_t world = 0,
                   std::size_t area = 0) {
  g.app.mode = Mode::VersusCpu;
  g.app.player_kind = player;
  g.app.rival = rival;
  g.app.area = {world, area};
  g.start_match();
  g.app.phase = Phase::Fighting;
}

// A Local Party of computers of these kinds on (world, area), in Fighting.
inline void party_of_computers(Game& g, std::span<const CharacterKind> kinds, std::size_t world = 0,
                               std::size_t area = 0) {
  g.app.mode = Mode::LocalParty;
  g.app.party.count = kinds.size();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    g.app.party.entries[i] = zorv_core::lobby::Entry{zorv_core::lobby::Control::cpu(), kinds[i]};
  }
  g.app.area = {world, area};
  g.start_match();
  g.app.phase = Phase::Fighting;
}

inline void hold(Game& g, Key k) { g.app.scripted->keys.insert(k); }
inline void release(Game& g, Key k) { g.app.scripted->keys.erase(k); }

// FNV-1a over the bytes of the values that a match step changes.
struct Digest {
  std::uint64_t h = 14695981039346656037ull;

  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  void f(float v) { bytes(&v, sizeof v); }
  void u(std::uint64_t v) { bytes(&v, sizeof v); }
};

inline std::uint64_t digest(const Game& g) {
  Digest d;
  d.u(static_cast<std::uint64_t>(g.app.phase));
  d.f(g.app.countdown);
  for (const auto& f : g.fighters) {
    d.f(f.mover.pos.x);
    d.f(f.mover.pos.y);
    d.f(f.mover.vel.x);
    d.f(f.mover.vel.y);
    d.f(f.hp);
    d.f(f.energy);
    d.f(f.heat);
    d.u(f.facing_right);
    d.u(f.attack.has_value());
  }
  for (const auto& p : g.projectiles) {
    d.f(p.pos.x);
    d.f(p.pos.y);
    d.f(p.life);
  }
  d.u(g.clashes.size());
  d.u(g.pickups.items.size());
  for (const auto& e : g.effects) {
    d.f(e.position.x);
    d.f(e.position.y);
    d.u(e.kind);
  }
  d.f(g.camera.x);
  d.f(g.camera.y);
  d.f(g.zoom);
  d.f(g.punch);
  d.f(g.hit_stop);
  d.u(g.rng.state());
  d.u(g.rng2.state());
  return d.h;
}

}  // namespace game_fixture
