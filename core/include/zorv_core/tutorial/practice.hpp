#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "planar/vector.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/fight/super_cut.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/tutorial.hpp"

// The small fight world under How to Play: the arena, the player's fighter
// and, in the lessons that need one, a training dummy (a sparring partner in
// Guard), stepped by a reduced match step that runs the shared fight rules,
// watches the player and drives the lessons. Nothing here can be lost: the
// player is healed every step, the dummy when it runs low, and whoever falls
// out of the arena comes back.
namespace zorv_core::tutorial::practice {

using Vec = planar::Vector<float>;
using fight::fighter::Fighter;
using roster::CharacterKind;

inline constexpr std::uint32_t RNG_SEED = 0x70757461;

// The dummy's kind: Turbo Mecha Kestri, or Dusko against a Turbo Mecha
// Kestri player.
CharacterKind dummy_kind(CharacterKind player);

struct Practice {
  static constexpr float VIEW_TILES_X = 26.0f;
  static constexpr float VIEW_TILES_Y = 14.625f;
  static constexpr float RESPAWN_ENERGY = 40.0f;

  level::Level level;  // the arena
  Fighter player;      // seat 0
  std::optional<fight::super_cut::SuperCut> super_cut;  // running only in the Super lesson
  std::optional<Fighter> dummy;                         // seat 1, in the lessons that need it
  std::vector<fight::projectile::Projectile> projectiles;
  fight::event::Sink events;  // the events of the latest step only
  Tutorial tutorial;
  Vec view;    // the visible area: 26 x 14.625 tiles
  Vec camera;  // the centre of the visible area
  Observation observation;
  float clock = 0.0f;                // seconds the practice has run
  std::uint32_t combo_count = 0;     // hits on the dummy in a row
  float combo_clock = 1.0f;          // seconds since the last hit on the dummy
  float swing_timer = 1.3f;          // seconds until the partner may swing again
  std::uint32_t rng = RNG_SEED;      // xorshift32 state for the super's blast

  // A practice at the first lesson with a fighter of `kind`; `tile` is the
  // tile size the front-end builds levels with (48 vector, 1 pixel).
  Practice(CharacterKind kind, float tile);

  // One fixed step: `intent` is the player's, `super_request` is Attack
  // pressed while Special is held. Reports what the lessons did.
  std::optional<LessonEvent> step(const intent::Intent& intent, bool super_request, float dt);

  // The camera's target: the player, kept so that the view stays inside the
  // arena (centred on an axis where the view is wider than the arena).
  Vec focus() const;

  // The player back at the spawn as a new fighter (full hit points, energy
  // 40, facing right).
  void respawn();

  // The bodies of the player and then the dummy (when present) relative to
  // the view: left, top, width, height as shares of the view.
  std::vector<std::array<float, 4>> actor_boxes() const;

 private:
  Fighter spawn_player(CharacterKind kind) const;
  void place_dummy();
};

}  // namespace zorv_core::tutorial::practice
