/*
 * Advances one fighter body per tick. Mover::step runs a fixed sequence: timers, a mid-air flip,
 * the jump buffer, the mode for this tick, one control branch (ongoing dash, locked, dash start,
 * or normal control through surface_movement, run_along and try_jump), air forces, the level move,
 * wall-run start, landing, sliding onto a surface, and the body angle. Mover's fields carry state
 * between ticks: the mode (Air, Ground or Surface), the surface normal, velocity, and the
 * countdown timers. Screen y grows downward, so gravity adds to vel.y and the floor normal is (0,
 * -1).
 */
#include "zorv_core/movement.hpp"

#include <cmath>
#include <vector>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace zorv_core::movement {

namespace {

using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;
using scalars::consts::f32::FRAC_PI_2;

// Timers and buffers of the body, in seconds.
constexpr float WALL_TIME = 1.6f;
// COYOTE lets a jump still count as grounded for this long after walking off an edge.
constexpr float COYOTE = 0.1f;
constexpr float JUMP_BUFFER = 0.12f;
constexpr float KICK_LOCK = 0.16f;
constexpr float DASH_TIME = 0.14f;
constexpr float DASH_COOLDOWN = 0.22f;
constexpr float DROP_TIME = 0.22f;
constexpr float SPIN_DURATION = 0.2f;
constexpr float IMPACT_MEMORY = 0.25f;
// Refilled on landing, wall jumps and bounces.
constexpr std::uint8_t AIR_DASHES = 2;

constexpr Vec UP_NORMAL{0.0f, -1.0f};

// Negative zero gives -1 and positive zero gives +1.
float sign(float x) { return std::signbit(x) ? -1.0f : 1.0f; }

// The tangent of a surface normal: (-n.y, n.x).
Vec tangent(Vec n) { return Vec{-n.y, n.x}; }

// The signed speed of v along the surface of normal n.
float along(Vec v, Vec n) { return v.y * n.x - v.x * n.y; }

// Moves by at most d and never overshoots the target.
float toward(float v, float target, float d) {
  if (target > v) return scalars::min(v + d, target);
  return scalars::max(v - d, target);
}

float count_down(float t, float dt) { return scalars::max(t - dt, 0.0f); }

}  // namespace

// Speed as a fraction of top, held within [0, 1].
float MoveStats::rush(float speed) const { return scalars::min(scalars::max(speed / top, 0.0f), 1.0f); }

// Angle of a normal from straight up: (0, -1) gives 0 and (1, 0) gives PI/2.
float tilt_of(float nx, float ny) { return scalars::atan2(nx, -ny); }

// Maps into [-PI, PI); example 3PI/2 becomes -PI/2.
float wrap(float angle) {
  float r = std::fmod(angle + PI, TAU);
  if (r < 0.0f) r += TAU;
  return r - PI;
}

// The direction step passes to level.move_along as down: into the surface while attached,
// otherwise +y.
Vec Mover::axis() const { return state == MoveState::Surface ? -normal : Vec{0.0f, 1.0f}; }

// With no input or input against motion, brakes toward zero by brake times max(|v|/run, 1). Below
// base it accelerates linearly by accel. Above base it closes the gap to i*top by the fraction 1 -
// 2^(-momentum*dt), halving the gap every 1/momentum seconds, so momentum 0.1 gives a ten-second
// half-life.
float Mover::run_along(float v, float i, float base, float top, const MoveStats& stats, float dt) {
  if (i == 0.0f || i * v < 0.0f) {
    const float f = stats.brake * scalars::max(std::fabs(v) / stats.run, 1.0f) * dt;
    return v >= 0.0f ? scalars::max(v - f, 0.0f) : scalars::min(v + f, 0.0f);
  }
  if (i * v < base) return toward(v, i * base, stats.accel * dt);
  return v + (i * top - v) * (1.0f - scalars::exp2(-stats.momentum * dt));
}

void Mover::let_go() {
  state = MoveState::Air;
  normal = UP_NORMAL;
}

MoveEvent Mover::wall_jump_off(Vec wall, const MoveStats& stats) {
  // k scales the built-in pixel speeds to the body size against 48.
  const float k = stats.size / 48.0f;
  kick_lock = KICK_LOCK;
  air_jumps = stats.air_jump_count;
  air_dashes = AIR_DASHES;
  // The push is 620k, or the recent wall impact speed if that is larger and no older than
  // IMPACT_MEMORY.
  const float push = scalars::max(620.0f * k, impact_age <= IMPACT_MEMORY ? wall_impact : 0.0f);
  // The normal gives the sideways push; wall_jump lifts the body upward on top of it.
  vel = Vec{wall.x * push, wall.y * push - stats.wall_jump};
  return MoveEvent::WallJump;
}

// Picks one jump from the current mode and contacts. Returns nullopt only when airborne past
// coyote time with no wall, ceiling, rival or air jump; jump_buffer then stays set for later
// ticks.
std::optional<MoveEvent> Mover::try_jump(const MoveInput& input, bool facing_right, const MoveStats& stats,
                                         const level::Level& level) {
  const float k = stats.size / 48.0f;
  const level::Contacts c = level.touches(pos.x, pos.y, half_w, half_h, drop_time > 0.0f);
  const Vec n = normal;
  const Vec tv = tangent(n) * along(vel, n);

  std::optional<MoveEvent> made;
  if (state == MoveState::Surface) {
    // A mostly vertical normal (floor or ceiling) jumps away along it, keeping tangent speed;
    // steeper surfaces use the wall kick.
    if (std::fabs(n.y) > 0.7f) {
      vel = tv + n * (420.0f * k);
      made = MoveEvent::WallJump;
    } else {
      made = wall_jump_off(n, stats);
    }
  } else if (state == MoveState::Air && coyote <= 0.0f) {
    if (c.wall) {
      made = wall_jump_off(c.wall->normal, stats);
    } else if (c.ceiling) {
      const Vec ce = c.ceiling->normal;
      // Horizontal speed is kept and vertical speed replaced by the push off the ceiling.
      vel = Vec{vel.x + ce.x * (420.0f * k), ce.y * (420.0f * k)};
      made = MoveEvent::WallJump;
    } else if (input.rival_zone) {
      air_jumps = stats.air_jump_count;
      air_dashes = AIR_DASHES;
      vel.y = -stats.bounce;
      made = MoveEvent::Bounce;
    } else if (air_jumps > 0) {
      air_jumps -= 1;
      // Horizontal speed is at least run in the input direction; an axis of zero gives no
      // horizontal speed.
      vel = Vec{scalars::max(stats.run, std::fabs(vel.x)) * input.axis, -stats.double_jump};
      made = MoveEvent::DoubleJump;
    } else {
      return std::nullopt;  // nothing to jump from: the buffer keeps the press
    }
  } else {
    // On the ground, or in the air within the coyote time.
    if (state == MoveState::Ground && input.down && c.ground && c.ground->platform) {
      drop_time = DROP_TIME;
      state = MoveState::Air;
      normal = UP_NORMAL;
      jump_buffer = 0.0f;
      crouch = 0.0f;
      return MoveEvent::DropThrough;
    }
    // Crouching for 0.4 s or more gives a high jump keeping 30% of tangent speed; a shorter crouch
    // gives a back jump away from the facing side.
    if (crouch >= 0.4f) {
      vel = tv * 0.3f + n * stats.high_jump;
      made = MoveEvent::HighJump;
    } else if (crouch > 0.0f) {
      float h = 340.0f * k;
      if (facing_right) h = -h;
      vel = n * stats.back_jump + tangent(n) * h;
      made = MoveEvent::BackJump;
    } else {
      vel = tv + n * stats.jump_speed;
      made = MoveEvent::Jump;
    }
  }

  state = MoveState::Air;
  normal = UP_NORMAL;
  coyote = 0.0f;
  jump_buffer = 0.0f;
  crouch = 0.0f;
  // Only these jumps can be shortened: step multiplies the rising speed by 0.45 once jump is
  // released.
  jump_cut = *made == MoveEvent::Jump || *made == MoveEvent::DoubleJump || *made == MoveEvent::WallJump;
  return made;
}

// Moves a body attached to a wall or ceiling. It looks for surfaces within margin behind the
// normal, then moves onto a corner ahead or onto the surface most like the current one. A
// floor-like result becomes Ground. Otherwise it runs the wall-run or slide rules, and with no
// surface found it lets go.
void Mover::surface_movement(const MoveInput& input, const MoveStats& stats, const level::Level& level,
                             float gravity, float dt) {
  const float k = stats.size / 48.0f;
  // 16 px at a 48 px tile, scaled with the tile size.
  const float margin = 16.0f * level.tile_size / 48.0f;
  const Vec n = normal;
  const float s = along(vel, n);

  // Kept per thread so each call reuses the same allocation.
  thread_local std::vector<level::Touch> touches;
  level.surfaces(pos.x, pos.y, half_w, half_h, -n.x, -n.y, margin, touches);
  if (touches.empty()) {
    let_go();
    return;
  }

  // Input projected onto the surface tangent: on a floor it is the horizontal axis, and on a wall
  // with normal (1, 0) it is down minus up.
  const float input_along = input.axis * -n.y + (static_cast<float>(input.down) - static_cast<float>(input.up)) * n.x;
  // Travel direction comes from current speed above k, otherwise from input; zero input counts as
  // +1.
  const float sigma = sign(std::fabs(s) > k ? s : input_along);
  const Vec way = tangent(n) * sigma;

  const level::Touch* ahead = nullptr;
  const level::Touch* next = nullptr;
  float best = 0.0f;
  for (const level::Touch& t : touches) {
    // A normal pointing back against travel marks an inner corner ahead; the first such touch
    // wins.
    if (ahead == nullptr && planar::dot(t.normal, way) < -0.7f) ahead = &t;
    const float facing = planar::dot(t.normal, n);
    // Otherwise the touch closest to the current normal (dot above 0.5) is kept, with later
    // touches winning ties.
    if (facing > 0.5f && (next == nullptr || facing >= best)) {
      next = &t;
      best = facing;
    }
  }

  Vec np;
  float sp = 0.0f;
  if (ahead != nullptr) {
    np = ahead->normal;
    // Speed keeps its size around a corner; its sign comes from the cross product of the old and
    // new normals.
    sp = n.y * np.x - n.x * np.y >= 0.0f ? std::fabs(s) : -std::fabs(s);
  } else if (next != nullptr) {
    np = next->normal;
    sp = along(vel, np);
  } else {
    let_go();
    return;
  }

  normal = np;
  // A floor-like normal ends the surface mode as Ground with speed kept along the floor.
  if (np.y < -0.7f) {
    state = MoveState::Ground;
    vel = tangent(np) * sp;
    return;
  }

  if (std::fabs(sp) < 0.01f * k) sp = 0.0f;
  if (running) {
    // Gravity along the tangent: on a wall with normal (1, 0) it pushes sp toward downward travel.
    sp += gravity * np.x * dt;
    const Vec v = tangent(np) * sp;
    // The run ends once upward speed falls to k or below: with slide held and wall time left the
    // body keeps clinging, otherwise it lets go.
    if (-v.y <= k) {
      if (input.slide && wall_time > 0.0f) {
        running = false;
        vel = -np * (300.0f * k);
      } else {
        let_go();
      }
    } else {
      // The 300k term along -np presses into the surface so the move keeps contact.
      vel = v - np * (300.0f * k);
      jump_cut = false;
    }
    return;
  }

  const float vertical = static_cast<float>(input.down) - static_cast<float>(input.up);
  float i = scalars::clamp(input.axis * -np.y + vertical * np.x, -1.0f, 1.0f);
  // Input that presses into the surface but has no tangent part still moves: into a wall it
  // climbs, on a ceiling it continues at the current speed.
  if (i == 0.0f && input.axis * np.x + vertical * np.y < 0.0f) {
    if (std::fabs(np.x) > 0.5f) {
      i = sign(-np.x);  // pushing into a wall climbs it
    } else {
      i = std::fabs(sp) > k ? sign(sp) : 0.0f;  // on a ceiling keep going
    }
  }
  // top scaled by surface_speed/run; for the first roster stats it is 360/600*1800 = 1080.
  const float cap = stats.surface_speed / stats.run * stats.top;
  sp = scalars::clamp(sp, -cap, cap);
  sp = run_along(sp, i, stats.surface_speed, cap, stats, dt);
  // Wall time drains unless the body moves down along the surface faster than k; on a ceiling,
  // where np.x is near 0, it drains every tick.
  if (sp * np.x <= k) wall_time -= dt;
  vel = tangent(np) * sp - np * (300.0f * k);
  jump_cut = false;
}

MoveReport Mover::step(const MoveInput& input, bool facing_right, const MoveStats& stats,
                       const level::Level& level, float dt) {
  // Built-in pixel amounts are tuned for size 48 and scaled by k.
  const float k = stats.size / 48.0f;
  const float tile = level.tile_size;
  float gravity = 2600.0f * k * stats.weight;
  // A stunned body falls with 45% gravity.
  if (input.stunned) gravity *= 0.45f;

  // 1. The report starts empty.
  MoveReport report;

  // 2. Timers.
  coyote = count_down(coyote, dt);
  jump_buffer = count_down(jump_buffer, dt);
  kick_lock = count_down(kick_lock, dt);
  dash_cooldown = count_down(dash_cooldown, dt);
  drop_time = count_down(drop_time, dt);
  if (spin) spin->elapsed += dt;

  // 3. Salto.
  if (!input.locked && input.flip && !spin && state == MoveState::Air && dash_time <= 0.0f) {
    Spin turn{angle, 0.0f, 0.0f, SPIN_DURATION, 0.0f};
    if (input.axis > 0.0f) {
      turn.turn = wrap(-FRAC_PI_2 - angle);
      turn.hold = 0.2f;
    } else if (input.axis < 0.0f) {
      turn.turn = wrap(FRAC_PI_2 - angle);
      turn.hold = 0.2f;
    } else {
      turn.turn = facing_right ? PI : -PI;
    }
    spin = turn;
  }

  // 4. A jump press is buffered.
  if (!input.locked && input.jump) jump_buffer = JUMP_BUFFER;

  // 5. What the body touches now.
  const level::Contacts c1 = level.touches(pos.x, pos.y, half_w, half_h, drop_time > 0.0f);

  // 6. The mode of this tick.
  MoveState mode = MoveState::Air;
  // Losing the ground starts coyote time so a late jump still counts as grounded.
  if (state == MoveState::Ground) {
    if (!c1.ground) {
      state = MoveState::Air;
      coyote = COYOTE;
      normal = UP_NORMAL;
    } else {
      normal = c1.ground->normal;
      mode = MoveState::Ground;
    }
  } else if (state == MoveState::Surface) {
    // Attachment lasts only while sliding with wall time left, or while running without pushing
    // away from the wall.
    const bool keeps =
        !input.locked && ((input.slide && wall_time > 0.0f) || (running && input.axis * normal.x <= 0.0f));
    if (keeps) {
      mode = MoveState::Surface;
    } else {
      let_go();
    }
  }

  // 7. Control.
  bool controlled = false;  // cases 4 to 7 ran
  // A running dash fixes the velocity; on its last tick the dash part drops to 45%.
  if (dash_time > 0.0f) {
    dash_time -= dt;
    vel = dash_vel + dash_carry;
    if (dash_time <= 0.0f) vel = dash_vel * 0.45f + dash_carry;
  } else if (input.locked) {
    crouch = 0.0f;
    if (mode == MoveState::Ground) {
      float s = along(vel, normal);
      // A locked body on the ground brakes at half the usual rate.
      const float f = stats.brake * scalars::max(std::fabs(s) / stats.run, 1.0f) * 0.5f * dt;
      s = s >= 0.0f ? scalars::max(s - f, 0.0f) : scalars::min(s + f, 0.0f);
      vel = tangent(normal) * s;
    }
  } else if (input.dash && air_dashes > 0 && dash_cooldown <= 0.0f) {
    const float vertical = static_cast<float>(input.down) - static_cast<float>(input.up);
    Vec direction;
    // A neutral dash goes toward the facing side. Otherwise the eight-way direction is normalised,
    // and its length is never zero here; up with right gives (0.707, -0.707).
    if (input.axis == 0.0f && input.up == input.down) {
      direction = Vec{facing_right ? 1.0f : -1.0f, 0.0f};
    } else {
      const Vec raw{input.axis != 0.0f ? sign(input.axis) : 0.0f, vertical};
      const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
      direction = Vec{raw.x / length, raw.y / length};
    }
    dash_vel = direction * stats.dash_speed;
    float carry = 0.0f;
    // Horizontal speed above run in the dash direction is carried on top of the dash.
    if (direction.x * vel.x > 0.0f) carry = scalars::max(std::fabs(vel.x) - stats.run, 0.0f) * sign(direction.x);
    dash_carry = Vec{carry, 0.0f};
    dash_time = DASH_TIME;
    dash_cooldown = DASH_COOLDOWN;
    // Ground dashes that are level or downward cost no air dash.
    if (!(mode == MoveState::Ground && direction.y >= 0.0f)) air_dashes -= 1;
    if (direction.y < 0.0f || mode == MoveState::Surface) let_go();
    jump_cut = false;
    vel = dash_vel + dash_carry;
    report.event = MoveEvent::Dash;
  } else {
    controlled = true;
    if (mode == MoveState::Surface) {
      surface_movement(input, stats, level, gravity, dt);
    } else if (kick_lock > 0.0f) {
      // No control right after a wall jump.
    } else if (mode == MoveState::Ground) {
      // Slope gravity acts along the floor; holding down gives no run input, so the body brakes.
      float s = along(vel, normal) + gravity * normal.x * dt;
      const float i = input.down ? 0.0f : input.axis;
      s = run_along(s, i, stats.run, stats.top, stats, dt);
      vel = tangent(normal) * s;
    } else {
      const float a = input.axis * vel.x;
      // Air control only steers toward run and never slows a body already faster than run in the
      // input direction.
      if (input.axis == 0.0f || a < 0.0f || a < stats.run) {
        vel.x = toward(vel.x, input.axis * stats.run, stats.air_accel * dt);
      }
    }
  }

  // 8. Crouching, buffered jumps and the short hop (after cases 4 to 7).
  if (controlled) {
    // Crouch time only grows on the ground while down is held.
    if (state == MoveState::Ground) crouch = input.down ? crouch + dt : 0.0f;
    if (jump_buffer > 0.0f) report.event = try_jump(input, facing_right, stats, level);
    if (jump_cut && !input.jump_held && vel.y < 0.0f) {
      vel.y *= 0.45f;
      jump_cut = false;
    }
  }

  // 9. Air forces.
  const MoveState controlled_state = state;
  std::uint8_t side = NO_SIDE;
  if (state == MoveState::Air && dash_time <= 0.0f) {
    // Fall speed is capped at 1500k; a glide value lowers the cap with a strong braking rate.
    const float fall = 1500.0f * k;
    if (vel.y < fall) vel.y = scalars::min(vel.y + gravity * dt, fall);
    if (input.glide) {
      const float gl = scalars::max(*input.glide, 0.0f);
      if (vel.y > gl) vel.y = scalars::max(vel.y - 6000.0f * k * dt, gl);
    }
    // Holding toward a touched wall caps falling at 240k, and reports the side only while actually
    // falling.
    if (c1.wall && input.axis != 0.0f) {
      const bool right = c1.wall->normal.x <= 0.0f;
      if (sign(input.axis) == (right ? 1.0f : -1.0f) && !input.locked) {
        vel.y = scalars::min(vel.y, 240.0f * k);
        if (vel.y > 0.0f) side = right ? SIDE_RIGHT : SIDE_LEFT;
      }
    }
  }
  wall_slide = side;

  // 10. Move.
  const Vec down = axis();
  report.impacts = level.move_along(pos, half_w, half_h, down.x, down.y, vel, dt, drop_time > 0.0f);
  const level::Impacts& hit = report.impacts;
  if (hit.ceiling) jump_cut = false;
  impact_age += dt;
  {
    // The largest wall impact is remembered and replaced by a larger one or once the memory has
    // expired; wall kicks and wall runs read it.
    const float w = scalars::max(hit.wall_left.value_or(0.0f), hit.wall_right.value_or(0.0f));
    if (w > 0.0f && w >= (impact_age > IMPACT_MEMORY ? 0.0f : wall_impact)) {
      wall_impact = w;
      impact_age = 0.0f;
    }
  }

  // 11. Wall-run start.
  bool attached = false;
  // From the air a run starts when the body angle is within 30° of facing the wall; from the
  // ground it needs input toward the wall and an impact of at least 40% of top. In both cases a
  // wall must be on that side at the body and 96 tile-scaled pixels above it.
  if (!input.locked && state != MoveState::Surface && kick_lock <= 0.0f) {
    std::uint8_t run_side = NO_SIDE;
    if (state == MoveState::Air) {
      if (hit.wall_right && std::fabs(wrap(angle + FRAC_PI_2)) < PI / 6.0f) {
        run_side = SIDE_RIGHT;
      } else if (hit.wall_left && std::fabs(wrap(angle - FRAC_PI_2)) < PI / 6.0f) {
        run_side = SIDE_LEFT;
      }
    } else if (state == MoveState::Ground) {
      if (hit.wall_right && input.axis > 0.0f && *hit.wall_right >= 0.4f * stats.top) {
        run_side = SIDE_RIGHT;
      } else if (hit.wall_left && input.axis < 0.0f && *hit.wall_left >= 0.4f * stats.top) {
        run_side = SIDE_LEFT;
      }
    }
    if (run_side != NO_SIDE) {
      const bool drop = drop_time > 0.0f;
      const auto on_side = [&](const level::Contacts& c) {
        if (!c.wall) return false;
        return run_side == SIDE_RIGHT ? c.wall->normal.x <= 0.0f : c.wall->normal.x > 0.0f;
      };
      const level::Contacts c2 = level.touches(pos.x, pos.y, half_w, half_h, drop);
      const level::Contacts c3 = level.touches(pos.x, pos.y - 96.0f * tile / 48.0f, half_w, half_h, drop);
      if (on_side(c2) && on_side(c3)) {
        const Vec n = c2.wall->normal;
        // Both branches give the tangent pointing upward along the wall.
        const Vec u = n.x > 0.0f ? Vec{n.y, -n.x} : Vec{-n.y, n.x};
        const float impact = run_side == SIDE_RIGHT ? *hit.wall_right : *hit.wall_left;
        // Upward speed plus the impact, scaled by surface_speed/run/0.6 capped at 1; for the first
        // roster stats, 360/600/0.6 = 1.
        const float speed =
            planar::dot(vel, u) + impact * scalars::min((stats.surface_speed / stats.run) / 0.6f, 1.0f);
        if (speed > k) {
          spin.reset();
          normal = n;
          // The body is shifted off the wall by the gap between its half sizes.
          pos = pos + n * (half_h - half_w);
          vel = u * speed;
          running = true;
          jump_cut = false;
          state = MoveState::Surface;
          wall_slide = NO_SIDE;
          crouch = 0.0f;
          wall_impact = 0.0f;
          dash_time = 0.0f;
          attached = true;
        }
      }
    }
  }

  // 12. Landing.
  if (hit.ground && dash_time > 0.0f) dash_time = 0.0f;
  {
    const level::Contacts c4 = level.touches(pos.x, pos.y, half_w, half_h, drop_time > 0.0f);
    // Lands on ground contact when not dashing or attached, and when already grounded, just hit
    // ground, or not rising.
    const bool lands = c4.ground && dash_time <= 0.0f && state != MoveState::Surface &&
                       (state == MoveState::Ground || hit.ground || vel.y >= 0.0f);
    if (lands) {
      if (controlled_state != MoveState::Ground) report.landed = hit.ground.value_or(0.0f);
      normal = c4.ground->normal;
      vel = tangent(normal) * along(vel, normal);
      wall_time = WALL_TIME;
      jump_cut = false;
      state = MoveState::Ground;
      air_jumps = stats.air_jump_count;
      air_dashes = AIR_DASHES;
      // A buffered jump fires on the landing tick if nothing else happened this tick.
      if (!input.locked && !report.event && jump_buffer > 0.0f) {
        report.event = try_jump(input, facing_right, stats, level);
      }
    }
    if (state == MoveState::Ground) wall_time = WALL_TIME;
  }

  // 13. The attach event, or a slide onto a wall or ceiling.
  if (attached) {
    if (!report.event) report.event = MoveEvent::Attach;
  } else if (!input.locked && !report.event && state == MoveState::Air && dash_time <= 0.0f &&
             kick_lock <= 0.0f && input.slide && wall_time > 0.0f) {
    thread_local std::vector<level::Touch> touches;
    level.surfaces(pos.x, pos.y, half_w, half_h, 0.0f, 1.0f, 16.0f * tile / 48.0f, touches);
    for (const level::Touch& t : touches) {
      if (t.normal.y < -0.7f) continue;
      normal = t.normal;
      vel = tangent(normal) * along(vel, normal);
      running = false;
      jump_cut = false;
      state = MoveState::Surface;
      wall_slide = NO_SIDE;
      crouch = 0.0f;
      report.event = MoveEvent::Attach;
      break;
    }
  }

  // 14. Body angle.
  if (state == MoveState::Air && spin) {
    // Smoothstep easing p²(3 - 2p) from the start angle over the spin duration, then a hold.
    const float p = scalars::min(spin->elapsed / spin->duration, 1.0f);
    angle = wrap(spin->from + spin->turn * (p * p) * (3.0f - 2.0f * p));
    if (spin->elapsed >= spin->duration + spin->hold) spin.reset();
  } else {
    float target = 0.0f;
    if (state != MoveState::Air) {
      spin.reset();
      target = tilt_of(normal.x, normal.y);
    }
    // Without a spin the body rotates toward the surface tilt, or upright in the air, at most 5π
    // rad per second.
    const float limit = 5.0f * PI * dt;
    angle = wrap(angle + scalars::clamp(wrap(target - angle), -limit, limit));
  }

  return report;
}

}  // namespace zorv_core::movement
