/*
 * Holds the fighter record's behaviour. It is built from its roster row, gives its capsule shape,
 * move stats and ratios, and changes state through hits, stomps and pickups. Sizes scale roster
 * values by size/48, and the giant form adds a further 1.25 to the body, cuts speeds by 0.9 and
 * knockback taken by 0.8. While a power form is held, damage drains its reserve instead of hp, and
 * the form is lost when the reserve empties. take_hit returns Ignored, Blocked or Landed, and
 * combat uses that result to choose effects.
 */
#include "zorv_core/fight/fighter.hpp"

#include <cmath>

#include "scalars/math.hpp"
#include "zorv_core/math.hpp"

// The fighter record, its shapes and shares, and the hits, stomps and power
// forms that change it.
namespace zorv_core::fight::fighter {

namespace {

using BurstCue = event::cue::Burst;
using event::cue::Flash;

constexpr float GIANT_SCALE = 1.25f;

}  // namespace

Rgba form_colour(PowerForm form) {
  switch (form) {
    case PowerForm::Fire:
      return Rgba{255, 110, 30, 255};
    case PowerForm::Cape:
      return Rgba{255, 214, 40, 255};
    case PowerForm::Giant:
      return Rgba{235, 60, 50, 255};
  }
  // Reached only for a form value outside the listed enumerators.
  return Rgba{255, 255, 255, 255};
}

float full_reserve(PowerForm form, CharacterKind kind) {
  switch (form) {
    case PowerForm::Fire:
      return 60.0f;
    case PowerForm::Cape:
      return 70.0f;
    case PowerForm::Giant:
      return roster::row(kind).giant_reserve;
  }
  return 0.0f;
}

FoeView FoeView::of(const Fighter& foe) {
  return FoeView{foe.mover.pos, foe.mover.half_w, foe.mover.half_h, foe.facing_right};
}

Fighter::Fighter(CharacterKind kind_, std::size_t seat_, float x, float y, bool facing_right_, float size_)
    : kind(kind_), seat(seat_), rival(seat_ == 0 ? 1 : 0), size(size_), facing_right(facing_right_) {
  const float s = size / 48.0f;
  const roster::KindRow& r = roster::row(kind);
  mover.half_w = r.half_width * s;
  mover.half_h = r.half_height * s;
  // y is taken as the feet, so the body centre sits half a height above it.
  mover.pos = Vec{x, y - mover.half_h};
  hp = r.hp;
  energy = 40.0f;
}

// ---- Shapes and shares ----

hullcast::Convex Fighter::body() const {
  const Vec a = mover.axis();
  return math::capsule_along(mover.pos.x, mover.pos.y, mover.half_w, mover.half_h, a.x, a.y);
}

// Builds the same capsule as body() but writes into caller-owned storage, so repeated tests avoid
// new shapes.
void Fighter::body_into(hullcast::Convex& shape) const {
  const Vec a = mover.axis();
  level::place_capsule(shape, mover.pos.x, mover.pos.y, mover.half_w, mover.half_h, a.x, a.y);
}

float Fighter::body_size() const { return roster::body_scale(kind) * (giant() ? GIANT_SCALE : 1.0f); }

void Fighter::resize_body() {
  const float s = size / 48.0f;
  const float f = giant() ? GIANT_SCALE : 1.0f;
  const roster::KindRow& r = roster::row(kind);
  const float old_h = mover.half_h;
  mover.half_w = r.half_width * s * f;
  mover.half_h = r.half_height * s * f;
  // On the ground the feet stay put. If the half height grows from 20 to 25, pos.y drops by 5.
  if (mover.state == MoveState::Ground) mover.pos.y -= mover.half_h - old_h;
}

movement::MoveStats Fighter::movement() const {
  movement::MoveStats m = roster::move_stats(kind, size);
  if (giant()) {
    m.run = m.run * 0.9f;
    m.top = m.top * 0.9f;
  }
  return m;
}

// This is current speed as a fraction of top speed, so it can exceed 1 during knockback.
float Fighter::speed_share() const {
  const float s = size / 48.0f;
  float top = roster::move_row(kind).top * s;
  if (giant()) top = top * 0.9f;
  return math::magnitude(mover.vel) / top;
}

float Fighter::power_share() const {
  if (!power) return 0.0f;
  return scalars::clamp(power->reserve / full_reserve(power->form, kind), 0.0f, 1.0f);
}

float Fighter::power_factor() const {
  // The factors multiply. Four emeralds with both star and super give 1.2·1.3·1.5 = 2.34, and
  // giant adds ×1.2.
  float e = 1.0f + 0.05f * static_cast<float>(emeralds);
  if (star > 0.0f) e *= 1.3f;
  if (super_time > 0.0f) e *= 1.5f;
  if (giant()) e *= 1.2f;
  return e;
}

void Fighter::launch(Vec velocity) {
  mover.vel = velocity;
  // An upward launch, or any launch from a surface, detaches the fighter into the air with an
  // upward normal and no coyote time.
  if (velocity.y < 0.0f || mover.state == MoveState::Surface) {
    mover.state = MoveState::Air;
    mover.normal = Vec{0.0f, -1.0f};
    mover.coyote = 0.0f;
  }
  mover.dash_time = 0.0f;
  mover.crouch = 0.0f;
  mover.jump_cut = false;
}

// ---- Hits, stomps and forms ----

void Fighter::take_damage(float amount, Sink& events) {
  // Without power, any amount, even a negative one, goes straight to hp. With power, only positive
  // amounts drain the reserve, hp stays untouched, and damage beyond the reserve is dropped.
  if (!power) {
    hp -= amount;
    return;
  }
  if (amount > 0.0f) {
    power->reserve -= amount;
    if (power->reserve <= 0.0f) lose_power(events);
  }
}

HitResult Fighter::take_hit(float damage, float knock_x, float knock_y, bool blockable, Sink& events) {
  if (grace > 0.0f || star > 0.0f) return HitResult::Ignored;

  // A guarded hit takes 10% damage and gains energy from knock length. At size 48 a knock of
  // length 500 adds 10 energy.
  if (blockable && guarding) {
    guard_stun = 0.16f;
    take_damage(damage * 0.1f, events);
    const float length = math::magnitude(Vec{knock_x, knock_y});
    energy = scalars::min(energy + 48.0f / size * length * 0.02f, 100.0f);
    hit_flash = 0.08f;
    events.cue(Flash{Rgba{120, 200, 255, 255}, 0.625f * size, mover.pos});
    events.sound(24, mover.pos.x);
    // Only 30% of the horizontal knock is kept, and any downward vertical speed is cancelled.
    launch(Vec{0.3f * knock_x, scalars::min(mover.vel.y, 0.0f)});
    return HitResult::Blocked;
  }

  // Super takes 0.6 of both damage and knockback; a hit landing during hit stun deals a further
  // 0.55 of the damage.
  const float f = super_time > 0.0f ? 0.6f : 1.0f;
  const float k = roster::row(kind).knockback_taken * (giant() ? 0.8f : 1.0f);
  const Vec knock{knock_x * k, knock_y * k};
  const float length = math::magnitude(knock);
  take_damage(damage * f * (hit_stun > 0.0f ? 0.55f : 1.0f), events);
  launch(knock * f);
  // At size 48 a knock of length 1300 gives 1300/2600 + 0.22 = 0.72, which is capped to 0.7.
  hit_stun = scalars::min(length / (54.166668f * size) + 0.22f, 0.7f);
  teleport = 0.0f;
  crash = 0.0f;
  grace = 0.06f;
  hit_flash = 0.16f;
  attack.reset();
  mover.spin.reset();
  charging = false;
  guarding = false;
  charge = 0.0f;
  homing = 0.0f;
  bounce = 0.0f;
  held.reset();
  // Being hit breaks this fighter's own grab and starts its tongue cooldown.
  if (grab) {
    grab.reset();
    tongue_cooldown = 1.6f;
  }
  // A landed hit gains energy at half the blocked rate per unit of knock length.
  energy = scalars::min(energy + length * 48.0f / size * 0.01f, 100.0f);
  return HitResult::Landed;
}

void Fighter::take_stomp(Sink& events) {
  // A stomp is ignored under grace, star or guard, and it enforces at least 0.2 of hit stun.
  if (grace > 0.0f || star > 0.0f || guarding) return;
  take_damage(7.0f, events);
  hit_stun = scalars::max(hit_stun, 0.2f);
  mover.vel.x *= 0.5f;
  launch(Vec{mover.vel.x, scalars::max(mover.vel.y, 10.416667f * size)});
  hit_flash = 0.1f;
  events.cue(BurstCue{Rgba{255, 240, 200, 255}, 0.5416667f * size, Vec{mover.pos.x, mover.pos.y - mover.half_h}});
  events.sound(22, mover.pos.x);
}

// power is reset before resize_body so giant() is already false and the body shrinks back.
void Fighter::lose_power(Sink& events) {
  if (!power) return;
  const PowerForm form = power->form;
  power.reset();
  form_flash = 0.4f;
  resize_body();
  events.sound(8, mover.pos.x);
  events.cue(Flash{form_colour(form), roster::body_scale(kind) * 0.9166667f * size, mover.pos});
}

void Fighter::collect_power(PowerForm form, Sink& events) {
  // Collecting replaces any form already held and fills the new reserve to full.
  power = Power{form, full_reserve(form, kind)};
  form_flash = 0.4f;
  resize_body();
  const float g = form == PowerForm::Giant ? GIANT_SCALE : 1.0f;
  events.sound(35, mover.pos.x);
  events.cue(Flash{form_colour(form), g * roster::body_scale(kind) * 0.9166667f * size, mover.pos});
}

void Fighter::collect_star(Sink& events) {
  star = 8.0f;
  grace = scalars::max(grace, 0.3f);
  events.sound(36, mover.pos.x);
  events.cue(Flash{Rgba{255, 230, 90, 255}, 0.8333333f * size, mover.pos});
}

void Fighter::collect_emerald(Sink& events) {
  const unsigned n = static_cast<unsigned>(emeralds) + 1;
  // The count is capped at 7, but n is tested before the cap, so every emerald taken at 7
  // retriggers super and the heal.
  emeralds = static_cast<std::uint8_t>(n < 7 ? n : 7);
  events.sound(35, mover.pos.x);
  events.cue(Flash{Rgba{120, 255, 160, 255}, 0.75f * size, mover.pos});
  if (n >= 7) {
    super_time = 12.0f;
    grace = 0.6f;
    aura = 1.0f;
    hp = scalars::min(hp + 70.0f, roster::row(kind).hp);
    events.sound(37, mover.pos.x);
    events.cue(Flash{Rgba{255, 240, 120, 255}, 1.25f * size, mover.pos});
  }
}

}  // namespace zorv_core::fight::fighter
