/*
 * Resolves tongue grabs each step. The holder's grab and the target's held record point at each
 * other by index into the fighter span. The first pass checks each holder's link and pulls the
 * target toward a hold point in front of the holder. The target then escapes after enough mashing,
 * or is thrown once the holder's phase leaves holding. The second pass clears held records whose
 * holder no longer points back, so the two sides stay paired.
 */
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_core::fight::combat {

namespace {

using event::Rgba;
using fighter::Vec;
namespace cue = event::cue;

using scalars::consts::f32::PI;

// The holder lets go; the tongue needs a while before it can grab again.
void release_holder(Fighter& holder) {
  holder.grab.reset();
  holder.tongue_cooldown = 1.6f;
}

// The target struggles free: both are thrown apart.
void escape(Fighter& holder, Fighter& target, Sink& events) {
  release_holder(holder);
  target.held.reset();
  target.grace = scalars::max(target.grace, 0.4f);
  // The sign points away from the holder. The target flies that way and up, while the holder is
  // pushed the other way, keeping only upward vertical speed.
  const float e = holder.mover.pos.x > target.mover.pos.x ? -1.0f : 1.0f;
  const float st = target.size;
  const float sa = holder.size;
  target.launch(Vec{8.75f * st * e, -6.6666665f * st});
  holder.launch(Vec{-5.4166665f * sa * e, scalars::min(holder.mover.vel.y, 0.0f)});
  holder.guard_stun = scalars::max(holder.guard_stun, 0.3f);
  events.cue(cue::Flash{Rgba{255, 255, 255, 255}, 0.7083333f * st, target.mover.pos});
}

// The throw the holder's phase asks for.
void throw_target(Fighter& holder, Fighter& target, float d, Sink& events, Feedback& feedback) {
  // The phase is read before release_holder clears the grab.
  const std::uint8_t phase = holder.grab->phase;
  release_holder(holder);
  target.held.reset();
  // As with strikes, damage is linear in m and knockback follows its root. With m = 4, a forward
  // throw deals 12 damage with twice the base knockback.
  const float m = holder.power_factor() * roster::row(holder.kind).special_power;
  const float root = std::sqrt(m);
  const float s = holder.size;
  float damage = 0.0f;
  Vec knock;
  if (phase == fighter::GRAB_THROW_FORWARD) {
    damage = 3.0f * m;
    knock = Vec{23.958334f * s * d * root, -7.5f * s * root};
  } else {
    damage = 2.0f * m;
    knock = Vec{3.75f * s * d * root, -22.5f * s * root};
  }
  // The energy gain, pursuit window and effects apply only when the hit lands.
  if (target.take_hit(damage, knock.x, knock.y, false, events) != fighter::HitResult::Landed) return;

  holder.pursue_window = 0.9f;
  holder.energy = scalars::min(holder.energy + 6.0f, 100.0f);
  const Vec at = target.mover.pos;
  events.cue(cue::Burst{roster::row(holder.kind).accent, 1.0749999f * s, at});
  for (int k = 0; k < 8; ++k) {
    const float theta = 0.6f + static_cast<float>(k) * PI / 4.0f;
    const auto [sine, cosine] = scalars::sin_cos(theta);
    events.cue(cue::Spark{Rgba{255, 240, 180, 255}, 0.13333334f * s, at,
                          Vec{7.8333335f * s * cosine, 7.8333335f * s * sine - 1.6666666f * s}});
  }
  events.cue(cue::Droplet{0.29166667f * s, at, Vec{2.5f * s * d, -1.25f * s}});
  feedback.raise_punch(10.0f);
  feedback.raise_hit_stop(0.07f);
  events.sound_scaled(9, at.x, 0.7f);
}

}  // namespace

void resolve_grabs(std::span<Fighter> fighters, const level::Level& level, Sink& events, Feedback& feedback) {
  thread_local hullcast::Convex place;
  const std::size_t n = fighters.size();
  for (std::size_t i = 0; i < n; ++i) {
    Fighter& holder = fighters[i];
    if (!holder.grab) continue;
    const std::size_t t = holder.grab->victim;
    // A self link, an out-of-range index or a target no longer held releases the holder.
    if (t == i || t >= n || !fighters[t].held) {
      release_holder(holder);
      continue;
    }
    Fighter& target = fighters[t];

    // The target eases 35 % of the way to the hold point each step.
    const float d = holder.facing_right ? 1.0f : -1.0f;
    const Vec hold = holder.mover.pos + Vec{d * (0.125f * holder.size + holder.mover.half_w + target.mover.half_w),
                                            holder.mover.half_h - target.mover.half_h};
    const Vec c = target.mover.pos + (hold - target.mover.pos) * 0.35f;
    level::place_capsule(place, c.x, c.y, target.mover.half_w, target.mover.half_h, 0.0f, 1.0f);
    // The move is applied only when the eased capsule is clear of solid level geometry. Velocity
    // is zeroed either way, so a target blocked by a wall stays where it is.
    if (!level.overlaps_solid(place)) {
      target.mover.pos = c;
      target.mover.state = movement::MoveState::Air;
      target.mover.normal = Vec{0.0f, -1.0f};
      target.mover.spin.reset();
      target.mover.dash_time = 0.0f;
    }
    target.mover.vel = Vec{0.0f, 0.0f};

    // Escape is checked first, so enough mashing wins over a throw on the same step.
    if (target.held->mash >= 5) {
      escape(holder, target, events);
    } else if (holder.grab->phase != fighter::GRAB_HOLDING) {
      throw_target(holder, target, d, events, feedback);
    }
  }

  for (std::size_t k = 0; k < n; ++k) {
    Fighter& held = fighters[k];
    if (!held.held) continue;
    const std::size_t h = held.held->holder;
    // Drops a held record whose holder is out of range, holds nothing, or holds someone else.
    if (h >= n || !fighters[h].grab || fighters[h].grab->victim != k) held.held.reset();
  }
}

}  // namespace zorv_core::fight::combat
