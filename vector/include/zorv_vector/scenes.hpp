#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_core/fight/attack.hpp"
#include "zorv_core/input.hpp"
#include "zorv_vector/game.hpp"

// Named screenshot scenes of the vector style: a Game driven into one
// moment of play, a menu screen or a stage gag, ready for one drawn frame.
// The scenes play in fixed steps of 1/60 s and hold keys through the
// keyboard seat's forced keys; some also write match state directly. The
// tool program builds the Game, calls `drive` and draws the frame.
//
// Fighters are addressed by their place in the Game's list: the first (the
// player's, seat 0) and the second (seat 1). Positions are world pixels, 48
// to a tile, y downward. A scene that needs a fighter the Game lacks is a
// broken invariant and stops the program.
namespace zorv_vector::scenes {

using game::Game;
using game::Vec;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Fighter;
using zorv_core::input::KeyAction;
using zorv_core::roster::CharacterKind;

// ---- The driver ----

// Puts the Game into the named screen or scene; false for a name that is
// none (the Game may have been stepped by then).
bool drive(Game& game, std::string_view name);

// The camera suffixes of a fight scene's name: "-rival" at the very end,
// then "-close" before it. "jab-close-rival" frames the second fighter
// close up, "jab-close" the first; "jab-rival" is "jab" as it is.
struct Framing {
  std::string_view scene;  // the name without its suffixes
  bool close = false;
  bool rival = false;
};
Framing framing(std::string_view name);

// The zoom of a close-up.
inline constexpr float CLOSE_ZOOM = 2.6f;

// Every name `drive` knows, without the camera suffixes: the menu screens,
// the stage scenes and the fight scenes, in that order.
std::vector<std::string_view> names();
// Whether `drive` knows the name, without driving anything.
bool knows(std::string_view name);
// The stage scenes' names and the fight scenes' names, in table order.
std::span<const std::string_view> stage_names();
std::span<const std::string_view> fight_names();

// ---- Steps and keys ----

// One scene tick: a Game step of 1/60 s, then every fighter's rig, so that
// the next frame shows settled secondary motion.
void tick(Game& game);
// n scene ticks.
void run_frames(Game& game, std::size_t n);
// Scene ticks until `done(game)` holds, at most `limit` of them; returns
// the number run.
template <class Done>
std::size_t run_until(Game& game, Done&& done, std::size_t limit) {
  std::size_t n = 0;
  for (; n < limit && !done(game); ++n) tick(game);
  return n;
}
// Holds or releases a key of the keyboard seat until changed again.
void hold(Game& game, KeyAction action, bool held);
// Holds the key for `ticks` scene ticks, then releases it.
void press(Game& game, KeyAction action, std::size_t ticks);
// The camera on its target at once, its springs at rest.
void snap(Game& game);

// ---- Fighters ----

Fighter& first(Game& game);
Fighter& second(Game& game);

// The fraction of the whole attack (windup, active part, recovery) at which
// its active part is `share` through.
float active(AttackKind kind, float share);
// The first fighter in the attack `kind`, `t` of its whole length in,
// already connected so that it lands on nobody.
void attack(std::span<Fighter> fighters, AttackKind kind, float t);
// Puts the fighter's centre at (x, y) in the air, at rest, out of any dash
// or salto; it lands on the next tick where ground is within reach.
void drop_centre(Fighter& fighter, float x, float y);
// The same with its feet at (x, feet).
void drop(Fighter& fighter, float x, float feet);
// The second fighter beside the first at (gap, 0), fresh secondary motion,
// two ticks.
void face_off(Game& game, float gap);
// Two new fighters where the first stood: the low byte of `kinds` facing
// right, the high byte `gap` to its right facing left; the match turns
// casual; fresh secondary motion; 20 ticks.
void cast(Game& game, std::uint16_t kinds, float gap);
// A pair of kinds for `cast`.
constexpr std::uint16_t pair(CharacterKind first, CharacterKind second) {
  return static_cast<std::uint16_t>(static_cast<unsigned>(first) | (static_cast<unsigned>(second) << 8));
}
// The second fighter takes an unblockable hit of 5 with that knockback; the
// hit's cues become effects at once and its sounds are dropped.
void hit(Game& game, float kx, float ky);
// A beam from each of the first two fighters' muzzles along its facing, in
// its kind's colour, charged 0.8: 70 damage for the first, 45 for the
// second; appended to the match's projectiles.
void clash_beams(Game& game);
// Where a body of those half extents touches the wall left of the first
// spawn point.
Vec wall_spot(const Game& game, float half_w, float half_h);
// The first fighter against the wall left of the first spawn point, three
// tiles up, and the second away to the lower right.
void on_wall(Game& game);
// A watched party of Dusko and Turbo Mecha Kestri on the flat area index
// (world x 4 + area), started and 88 ticks in.
void start_spectating(Game& game, std::size_t flat_area);

// ---- Stage scenes ----

// The two rooms of the stage scenes: A (kill zone, spring, spikes, lift)
// and B (a column of breakable blocks).
enum class Room : std::uint8_t { A, B };
std::string_view room_text(Room room);
// The room as the Game's level with Dusko on the first spawn point and Turbo
// Mecha Kestri on the second, casual, fresh secondary motion, 4 ticks.
void stage_on(Game& game, Room room);
// The stage scene of that name; false (the Game untouched) for another name.
bool act_stage(Game& game, std::string_view name);

// ---- Fight scenes ----

// The fight moment of that name in a running match; false (the Game
// untouched) for another name. The empty name plays "jump".
bool act(Game& game, std::string_view name);

}  // namespace zorv_vector::scenes
