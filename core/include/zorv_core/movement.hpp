#pragma once

#include <cstdint>
#include <optional>

#include "planar/vector.hpp"
#include "zorv_core/level/level.hpp"

// The platformer body of every fighter: running with a speed that keeps
// building while the direction is held, jumps of five kinds with coyote time
// and a jump buffer, air control, aimed dashes, the salto, wall slides,
// clinging to and running along walls and ceilings, wall jumps, dropping
// through one-way platforms and the tilt of the body along its surface.
//
// Speeds and accelerations are written for a fighter of size 48 in units per
// second (squared) and scale with k = size / 48; the level's probes scale
// with its own tile size. y grows downward, so "up" is negative y.
namespace zorv_core::movement {

using Vec = planar::Vector<float>;

enum class MoveState : std::uint8_t {
  Ground = 0,
  Surface = 1,  // standing on a wall or a ceiling, sliding on it or running along it
  Air = 2,
};

// A salto in progress.
struct Spin {
  float from = 0.0f;      // body angle at its start
  float turn = 0.0f;      // total angle to turn
  float hold = 0.0f;      // time kept after the turn before the spin ends
  float duration = 0.0f;
  float elapsed = 0.0f;

  friend bool operator==(const Spin&, const Spin&) = default;
};

enum class MoveEvent : std::uint8_t {
  Jump = 0,
  DoubleJump = 1,
  HighJump = 2,
  BackJump = 3,
  WallJump = 4,  // also the push-off from a ceiling
  Bounce = 5,    // off the rival's head
  Dash = 6,
  Attach = 7,  // a wall-run starts, or the body slides onto a wall or ceiling
  DropThrough = 8,
};

// The event's code, 255 for none.
constexpr std::uint8_t code(std::optional<MoveEvent> event) {
  return event ? static_cast<std::uint8_t>(*event) : std::uint8_t{255};
}

// The side of a wall: 0 left, 1 right, 2 none.
inline constexpr std::uint8_t SIDE_LEFT = 0;
inline constexpr std::uint8_t SIDE_RIGHT = 1;
inline constexpr std::uint8_t NO_SIDE = 2;

// The movement numbers of one fighter at its size.
struct MoveStats {
  float run = 0.0f;            // base run speed
  float top = 0.0f;            // top speed that a long run builds up to
  float momentum = 0.0f;       // rate (1/s, base 2) at which speed above run follows the input
  float accel = 0.0f;          // run acceleration
  float brake = 0.0f;          // braking without input or against the motion
  float air_accel = 0.0f;      // air control acceleration
  float jump_speed = 0.0f;
  float double_jump = 0.0f;
  float high_jump = 0.0f;      // crouched high jump
  float back_jump = 0.0f;
  float wall_jump = 0.0f;      // upward speed of a wall jump
  float bounce = 0.0f;         // upward speed of a bounce off the rival
  float surface_speed = 0.0f;  // base speed along a wall or ceiling
  float dash_speed = 0.0f;
  float weight = 0.0f;         // gravity factor
  float size = 48.0f;
  std::uint8_t air_jump_count = 1;

  // How close a speed is to the top speed, 0..1.
  float rush(float speed) const;

  friend bool operator==(const MoveStats&, const MoveStats&) = default;
};

// What the fighter's step hands the body for one tick.
struct MoveInput {
  std::optional<float> glide;  // while gliding, the body falls no faster than this
  float axis = 0.0f;           // -1..1, right positive
  bool up = false;
  bool down = false;
  bool jump = false;  // pressed this tick
  bool jump_held = false;
  bool dash = false;  // pressed this tick
  bool flip = false;  // pressed this tick
  bool slide = false;
  bool rival_zone = false;  // the airborne body overlaps the zone around its rival
  bool locked = false;      // no control this tick
  bool stunned = false;     // hit stun: gravity times 0.45
};

struct MoveReport {
  // The body came down on ground this tick, with the ground impact speed of
  // the tick (0 when the landing came without one).
  std::optional<float> landed;
  level::Impacts impacts;
  std::optional<MoveEvent> event;
};

// The angle that stands on a unit surface normal: 0 on flat ground, -pi/2 on
// a wall to the right, +pi/2 on a wall to the left, +-pi on a ceiling.
float tilt_of(float nx, float ny);

// An angle brought into [-pi, pi).
float wrap(float angle);

struct Mover {
  std::optional<Spin> spin;
  Vec pos;  // centre of the body capsule
  Vec vel;
  float half_w = 0.0f;
  float half_h = 0.0f;
  Vec normal{0.0f, -1.0f};  // of the surface stood on; (0, -1) in the air
  float angle = 0.0f;       // 0 upright, -pi/2 feet to a wall on the right
  float wall_time = 1.6f;   // seconds left for holding on to walls and ceilings
  float crouch = 0.0f;      // seconds crouched on the ground
  float wall_impact = 0.0f;  // hardest recent wall impact speed
  float impact_age = 0.0f;   // time since it was stored
  float coyote = 0.0f;
  float jump_buffer = 0.0f;
  float kick_lock = 0.0f;  // no air control after a wall jump
  float dash_time = 0.0f;
  float dash_cooldown = 0.0f;
  Vec dash_vel;
  Vec dash_carry;  // the run speed above base carried into a dash
  float drop_time = 0.0f;  // one-way platforms are ignored while above 0
  bool running = false;    // on a surface: a wall-run (true) or a slide (false)
  bool jump_cut = false;   // a release of jump may still shorten the jump
  MoveState state = MoveState::Ground;
  std::uint8_t wall_slide = NO_SIDE;
  std::uint8_t air_jumps = 1;
  std::uint8_t air_dashes = 2;

  // One fixed step of the body.
  MoveReport step(const MoveInput& input, bool facing_right, const MoveStats& stats,
                  const level::Level& level, float dt);

  // The jump that a press makes now, if any.
  std::optional<MoveEvent> try_jump(const MoveInput& input, bool facing_right, const MoveStats& stats,
                                    const level::Level& level);

  // The speed rule along any surface: braking without input or against the
  // motion, acceleration up to the base speed, then a slow approach to the
  // top speed.
  static float run_along(float v, float i, float base, float top, const MoveStats& stats, float dt);

  // The body's down direction: -normal on a surface, else (0, 1).
  Vec axis() const;

  friend bool operator==(const Mover&, const Mover&) = default;

 private:
  void surface_movement(const MoveInput& input, const MoveStats& stats, const level::Level& level,
                        float gravity, float dt);
  void let_go();
  MoveEvent wall_jump_off(Vec wall, const MoveStats& stats);
};

}  // namespace zorv_core::movement
