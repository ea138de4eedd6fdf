/*
 * Applies the level's moving parts and hazards to fighters: lifts carry grounded riders, spikes
 * hurt and push, strong impacts break blocks, springs launch, and kill zones lead to a respawn at
 * the fighter's seat. on_spring and in_kill_zone only test; bounce_on_spring and respawn are the
 * separate calls that act on the result. body_of builds the collision shape into one thread-local
 * buffer, so the reference it returns is only good until the next body_of call on the same thread.
 */
#include "zorv_core/fight/stage.hpp"

#include <limits>
#include <string>
#include <vector>

#include "hullcast/small_list.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"

namespace zorv_core::fight::stage {

namespace {

using event::Rgba;
using fighter::Vec;
using movement::MoveState;
namespace cue = event::cue;

// Sentinel for a fighter riding no lift; it cannot match a real index into lifts.
constexpr std::size_t NO_RIDE = std::numeric_limits<std::size_t>::max();

// The fighter's body in storage reused from call to call.
const hullcast::Convex& body_of(const Fighter& f) {
  thread_local hullcast::Convex body;
  f.body_into(body);
  return body;
}

}  // namespace

void advance_stage(level::Level& level, std::span<Fighter> fighters, float dt) {
  // Every ride is decided before anything moves, so a fighter follows its
  // lift even when the lift turns around within the step.
  hullcast::SmallList<std::size_t, 8> rides;
  for (const Fighter& f : fighters) {
    std::size_t ride = NO_RIDE;
    if (f.mover.state == MoveState::Ground) {
      // Only grounded fighters ride, and the lift is looked up under the body's lower edge (pos.y
      // + half_h) across its half width.
      if (const auto lift = level.stage.lift_under(f.mover.pos.x, f.mover.pos.y + f.mover.half_h, f.mover.half_w)) {
        ride = *lift;
      }
    }
    // Exactly one entry is pushed per fighter, in order, so rides[i] lines up with fighters[i] in
    // the loop below.
    rides.push_back(ride);
  }
  level.advance_stage(dt);
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (rides[i] == NO_RIDE) continue;
    // Each rider receives its lift's delta for this step on top of its own position; riders have
    // no velocity added.
    fighters[i].mover.pos = fighters[i].mover.pos + level.stage.lifts[rides[i]].delta;
  }
}

bool apply_spikes(Fighter& fighter, const level::Level& level, Sink& events) {
  // A fighter that still has grace left is not hurt or pushed.
  if (fighter.grace > 0.0f) return false;
  // No value means no spike touched; when a value is present, true gives a downward knock at 0.6
  // strength and false a full upward one: at size 48, 660 against -1100.
  const std::optional<bool> ceiling = level.hazard_push(body_of(fighter));
  if (!ceiling) return false;
  const float s = fighter.size;
  // Away from where it was heading: at rest with +0 it is thrown towards -x.
  const float kx = 4.1666665f * s * scalars::signum(-fighter.mover.vel.x);
  const float ky = *ceiling ? 22.916666f * s * 0.6f : -22.916666f * s;
  fighter.take_hit(8.0f, kx, ky, false, events);
  // Grace of at least half a second, so the same spikes cannot hit again on the next steps; a
  // longer existing grace is kept.
  fighter.grace = scalars::max(fighter.grace, 0.5f);
  return true;
}

void break_blocks(level::Level& level, const fighter::Impact& impact, math::Rng& rng, Sink& events) {
  // Written negated so that a NaN strength also returns; at 0.55 or more, blocks within 0.9 tiles
  // of the impact point break.
  if (!(impact.strength >= 0.55f)) return;
  const float t = level.tile_size;
  const std::vector<level::Cell> cells = level.break_blocks(impact.point.x, impact.point.y, 0.9f * t);
  for (const level::Cell& cell : cells) {
    // The cell's centre in world units: cell (2, 3) with a tile of 32 gives (80, 112).
    const Vec c{(static_cast<float>(cell.x) + 0.5f) * t, (static_cast<float>(cell.y) + 0.5f) * t};
    // Five debris pieces per broken cell, each thrown upwards between -10.83 and -2.5 tiles of
    // vertical speed, with random sideways speed and size.
    for (int k = 0; k < 5; ++k) {
      const float vx = rng.range(-7.9166665f * t, 7.9166665f * t);
      const float vy = rng.range(-10.833333f * t, -2.5f * t);
      const float size = rng.range(0.104166664f * t, 0.20833333f * t);
      events.cue(cue::Debris{size, c, Vec{vx, vy}});
    }
    events.cue(cue::Droplet{0.375f * t, c, Vec{0.0f, -0.8333333f * t}});
    events.sound(5, c.x);
  }
}

bool on_spring(const Fighter& fighter, const level::Level& level) {
  // Every touching spring answers alike: only a falling or resting body bounces.
  if (!level.touches_spring(body_of(fighter))) return false;
  // A body moving towards negative y passes through a spring it touches.
  return fighter.mover.vel.y >= 0.0f;
}

void bounce_on_spring(Fighter& fighter, Sink& events) {
  const float s = fighter.size;
  // -1900/48 per unit of size, which is exactly -1900 at size 48; horizontal speed is kept.
  fighter.launch(Vec{fighter.mover.vel.x, -1900.0f * s / 48.0f});
  // The bounce refills air jumps, sets air dashes to 2 and height moves to 1, and raises spin
  // hammers to at least 1 without lowering a higher count.
  fighter.mover.air_jumps = fighter.movement().air_jump_count;
  fighter.mover.air_dashes = 2;
  fighter.height_moves = 1;
  fighter.spin_hammers = scalars::max(fighter.spin_hammers, std::uint8_t{1});

  const Vec feet = fighter.feet();
  events.cue(cue::Flash{Rgba{255, 120, 110, 255}, 0.7083333f * s, feet});
  events.cue(cue::Dust{feet, Vec{-3.75f * s, -1.25f * s}});
  events.cue(cue::Dust{feet, Vec{3.75f * s, -1.25f * s}});
  events.sound(21, fighter.mover.pos.x);
}

bool in_kill_zone(const Fighter& fighter, const level::Level& level) {
  if (level.touches_kill_zone(body_of(fighter))) return true;
  // Besides kill zones, a lower edge more than six tiles below the level's height also counts:
  // with a tile of 32 and a height of 640, that is past 832.
  return fighter.mover.pos.y + fighter.mover.half_h > level.size.y + 6.0f * level.tile_size;
}

void respawn(Fighter& fighter, std::size_t seat, const level::Level& level, Sink& events, Feedback& feedback) {
  // A seat with no spawn point stops with a message instead of indexing past the end of spawns.
  if (seat >= level.spawns.size()) {
    scalars::stop("respawn: seat " + std::to_string(seat) + " has no spawn point");
  }
  // Respawning costs 20 hp only when every hazard is enabled; hp is not clamped here.
  if (level.hazards == options::Hazards::All) fighter.hp -= 20.0f;

  movement::Mover& m = fighter.mover;
  // The old position is kept so the burst cue marks the spot the fighter left.
  const Vec old = m.pos;
  const Vec spawn = level.spawns[seat];
  const Vec p = level.free_feet(spawn.x, spawn.y, m.half_w, m.half_h);
  const float s = fighter.size;
  // The lower edge lands s/48 short of the free foot point that free_feet returns, which is 1 unit
  // at size 48.
  m.pos = Vec{p.x, p.y - (s / 48.0f + m.half_h)};
  m.vel = Vec{0.0f, 0.0f};
  m.state = MoveState::Air;
  m.normal = Vec{0.0f, -1.0f};
  m.spin.reset();
  m.dash_time = 0.0f;
  // Attack, charge, homing, stun and crash state are all dropped so nothing carries past the
  // respawn; 1.2 s of grace follows.
  fighter.attack.reset();
  fighter.charging = false;
  fighter.charge = 0.0f;
  fighter.homing = 0.0f;
  fighter.hit_stun = 0.0f;
  fighter.crash = 0.0f;
  fighter.grace = 1.2f;
  fighter.hit_flash = 0.2f;
  fighter.teleport = 0.2f;  // shows the warp pose

  events.cue(cue::Burst{Rgba{255, 140, 60, 255}, 1.4583334f * s, old});
  events.cue(cue::Flash{Rgba{255, 255, 255, 255}, 1.0416666f * s, m.pos});
  events.sound(16, m.pos.x);
  feedback.raise_punch(10.0f);
}

}  // namespace zorv_core::fight::stage
