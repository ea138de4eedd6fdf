#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hullcast/convex.hpp"
#include "planar/vector.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"

// One fighter of a match: its kind, seat and body, its resources, its
// running actions and its timers, with the fixed step that drives it and the
// two doors through which harm reaches it. Lengths scale with the fighter's
// size (48 in the vector style, the level's tile size 1 in the pixel style);
// s below is size / 48.
namespace zorv_core::fight::fighter {

using Vec = planar::Vector<float>;
using attack::ActiveAttack;
using attack::AttackKind;
using event::Rgba;
using event::Sink;
using intent::Intent;
using movement::MoveState;
using movement::Mover;
using projectile::Projectile;
using roster::CharacterKind;

enum class PowerForm : std::uint8_t {
  Fire = 0,
  Cape = 1,
  Giant = 2,
};

// The colour of a form's flashes.
Rgba form_colour(PowerForm form);

// The full reserve of a form for a kind: Fire 60, Cape 70, Giant the kind's.
float full_reserve(PowerForm form, CharacterKind kind);

struct Power {
  PowerForm form = PowerForm::Fire;
  float reserve = 0.0f;  // absorbs damage instead of hp
  friend bool operator==(const Power&, const Power&) = default;
};

// The fireball burst of the Fire form.
struct Burst {
  Vec direction;  // unit vector
  float timer = 0.0f;  // to the next shot
  std::uint8_t shots_left = 0;
  friend bool operator==(const Burst&, const Burst&) = default;
};

inline constexpr std::uint8_t GRAB_THROW_FORWARD = 0;
inline constexpr std::uint8_t GRAB_THROW_UP = 1;
inline constexpr std::uint8_t GRAB_HOLDING = 2;

// A grab this fighter holds.
struct Grab {
  std::size_t victim = 0;
  float timer = 0.0f;
  std::uint8_t phase = GRAB_HOLDING;  // 2 holding, 1 throw upward, 0 throw forward
  friend bool operator==(const Grab&, const Grab&) = default;
};

// A hold on this fighter.
struct Held {
  std::size_t holder = 0;
  std::uint8_t mash = 0;  // escape presses so far, saturating at 255
  friend bool operator==(const Held&, const Held&) = default;
};

// A hard crash into a surface in hit stun.
struct Impact {
  Vec point;
  float strength = 0.0f;  // 0..1
  friend bool operator==(const Impact&, const Impact&) = default;
};

// What one step of a fighter reports.
struct Outcome {
  std::optional<Impact> impact;
  bool pursued = false;  // a pursuit started
  bool warped = false;   // a warp behind the rival happened
  // The movement event code of the step (0..8), 255 none. A Bounce (5) off
  // the rival's head is the front-end's cue to stomp the nearest foe.
  std::uint8_t move_event = 255;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Fighter;

// The nearest foe as the step sees it, copied right before the step.
struct FoeView {
  Vec pos;
  float half_w = 0.0f;
  float half_h = 0.0f;
  bool facing_right = false;

  static FoeView of(const Fighter& foe);
};

// What a fighter's step works in: the level (read only), the event list and
// the match's projectiles.
struct Context {
  const level::Level& level;
  Sink& events;
  std::vector<Projectile>& projectiles;
};

// The answer of take_hit.
enum class HitResult : std::uint8_t {
  Ignored = 0,
  Blocked = 1,
  Landed = 2,
};

// Pose codes for drawing.
enum class Pose : std::uint8_t {
  Idle = 0,
  Run = 1,
  Crouch = 2,
  Rise = 3,
  Fall = 4,
  WallRun = 5,
  WallSlide = 6,
  Dash = 7,
  Pursue = 8,
  Teleport = 9,
  Attack = 10,
  Holding = 11,
  Flutter = 12,
  Charge = 13,
  Block = 14,
  Hurt = 15,
  Bounce = 16,
  Crash = 17,
};

struct Fighter {
  // ---- Identity and body ----
  CharacterKind kind = CharacterKind::Dusko;
  std::size_t seat = 0;   // index in the match's fighter list
  std::size_t rival = 0;  // the fighter that last hit it
  float size = 48.0f;
  Mover mover;
  bool facing_right = true;

  // ---- Life and resources ----
  float hp = 0.0f;
  float energy = 0.0f;  // 0..100
  float heat = 0.0f;    // 0..1.2; strikes are charged from 1
  std::optional<Power> power;
  std::uint8_t emeralds = 0;  // 0..7
  float aura = 0.0f;          // 0..1, drawn around the fighter

  // ---- Actions ----
  std::optional<ActiveAttack> attack;
  std::uint8_t combo = 0;  // jab chain position 0..2
  bool charging = false;
  float charge = 0.0f;  // 0..1.2
  bool guarding = false;
  std::optional<Burst> burst;
  std::optional<Grab> grab;
  std::optional<Held> held;
  std::uint8_t crash_side = movement::NO_SIDE;  // 0 wall on the left, 1 on the right, 2 none
  std::uint8_t move_event = 255;  // the last jump-kind movement event (0..5), 255 none
  std::uint8_t height_moves = 1;
  std::uint8_t spin_hammers = 1;
  bool fluttering = false;

  // ---- Timers (seconds, counting down) ----
  float guard_stun = 0.0f;
  float hit_stun = 0.0f;
  float crash = 0.0f;
  float grace = 0.0f;
  float hit_flash = 0.0f;
  float star = 0.0f;
  float super_time = 0.0f;
  float form_flash = 0.0f;
  float combo_window = 0.0f;
  float pursue_window = 0.0f;
  float homing = 0.0f;
  float bounce = 0.0f;
  float teleport = 0.0f;
  float wall_run_sound = 0.0f;
  float dust = 0.0f;
  float tongue_cooldown = 0.0f;
  float flutter = 0.6f;

  // A fighter at rest on the ground with its feet at (x, y).
  Fighter(CharacterKind kind, std::size_t seat, float x, float y, bool facing_right, float size);

  // ---- Shapes and shares ----

  // The body capsule: upright, or along the surface when standing on one.
  hullcast::Convex body() const;
  // The same into a caller's shape, reusing its storage.
  void body_into(hullcast::Convex& shape) const;
  // The kind's body scale, times 1.25 in the Giant form.
  float body_size() const;
  // Half extents for the current form; on the ground the feet stay put.
  void resize_body();
  // The kind's movement numbers at this size and form.
  movement::MoveStats movement() const;
  // |velocity| over the top speed; not clamped.
  float speed_share() const;
  // reserve / full reserve clamped to 0..1; 0 without a form.
  float power_share() const;
  // The feet: the point between them.
  Vec feet() const { return Vec{mover.pos.x, mover.pos.y + mover.half_h}; }
  bool giant() const { return power && power->form == PowerForm::Giant; }
  bool in_form(PowerForm form) const { return power && power->form == form; }
  // The power factor of strikes, shots and throws: emeralds, star, super
  // state and the Giant form.
  float power_factor() const;

  // The fight rules' one way to throw a fighter: sets the velocity; a rise
  // or a body on a surface goes into the air.
  void launch(Vec velocity);

  // ---- The step ----

  Outcome update(float dt, const Intent& intent, const FoeView& foe, Context& context);
  // The teleport behind the foe; false (and nothing changed) when both
  // sides are blocked.
  bool warp_behind(const FoeView& foe, const level::Level& level, Sink& events);
  // The height move in the air.
  void height_move(Sink& events, std::vector<Projectile>& projectiles);
  void effects_on_land(float speed, Sink& events) const;
  // The reflecting shape of the cape spin, while it sweeps.
  std::optional<hullcast::Convex> cape_sweep() const;

  // ---- Attacks ----

  // Starts the attack the intent asks for.
  void choose_attack(const Intent& intent, Sink& events);
  // The hit of the running attack in its active window, until it connects.
  std::optional<attack::Strike> strike() const;
  // The same into `out`, reusing its shape's storage; false (and `out` left
  // as it was) when there is no hit.
  bool strike_into(attack::Strike& out) const;
  // Where the fighter's shots start.
  Vec muzzle() const;
  // Fires the special on the release of the charge.
  void fire_special(Sink& events, std::vector<Projectile>& projectiles, bool up, bool down);
  // The drawing pose: code and detail.
  std::pair<std::uint8_t, std::uint8_t> pose() const;

  // ---- Hits, stomps and forms ----

  HitResult take_hit(float damage, float knock_x, float knock_y, bool blockable, Sink& events);
  void take_stomp(Sink& events);
  // Damage to the form's reserve (ending the form when it runs out) or,
  // without a form, to hp.
  void take_damage(float amount, Sink& events);
  void lose_power(Sink& events);
  void collect_power(PowerForm form, Sink& events);
  void collect_star(Sink& events);
  void collect_emerald(Sink& events);

  friend bool operator==(const Fighter&, const Fighter&) = default;

 private:
  void run_timers(float dt);
  void fire_burst(float dt, Context& context);
  void control(float dt, const Intent& intent, const FoeView& foe, Context& context, Outcome& outcome);
  void pursue(const FoeView& foe, Context& context, Outcome& outcome);
  void attack_input(float dt, const Intent& intent, Context& context);
  void hard_impacts(const movement::MoveReport& report, Sink& events, Outcome& outcome);
  void step_effects(float dt, std::uint8_t event, Sink& events);
  void settle_aura(float dt);
};

// Two splash wings at (x, y): left, then right.
void push_wings(float x, float y, float scale, Sink& events);

}  // namespace zorv_core::fight::fighter
