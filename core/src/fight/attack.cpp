/*
 * Chooses which attack a fighter starts from its intent and movement state, builds the
 * capsule-shaped strike of the running attack from the attack table, fires ranged specials into
 * the shared projectile list, and reduces the fighter's state to a pose pair for drawing.
 * choose_attack restarts `attack` at time zero with connected unset. strike_into then reads that
 * time against the row's windup and active_end, so a strike exists only during active time and
 * only until the attack connects. Energy is spent in two places: forward specials in
 * choose_attack, and shots and beams in fire_special.
 */
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/fighter.hpp"

// The fighter's attack choice, its strike boxes, its special shots and its
// drawing pose.
namespace zorv_core::fight::fighter {

namespace {

using attack::AttackRow;
using event::cue::Flash;
using projectile::Shot;

using scalars::consts::f32::PI;

// Turns v by theta radians about the origin. For example, rotating {1, 0} by PI/2 gives {0, 1}.
Vec rotate(Vec v, float theta) {
  const auto [sine, cosine] = scalars::sin_cos(theta);
  return Vec{v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

// The branches are tried in a fixed order: grounded without up, then up anywhere, then down, then
// the cape form, and finally the air kick. Jab with sound 0 is only the starting value.
void Fighter::choose_attack(const Intent& intent, Sink& events) {
  const bool grounded = mover.state == MoveState::Ground;
  const bool cape = in_form(PowerForm::Cape);
  attack::Choice chosen{AttackKind::Jab, 0};

  if (grounded && !intent.up) {
    // A forward special needs a non-zero axis and enough energy. Tamble also needs its tongue
    // cooldown to have run out. Energy is taken before the table lookup.
    if (intent.axis != 0.0f && energy >= attack::FORWARD_SPECIAL_COST &&
        (kind != CharacterKind::Tamble || tongue_cooldown <= 0.0f)) {
      energy -= attack::FORWARD_SPECIAL_COST;
      chosen = attack::forward_special(kind);
    } else {
      // Grounded normals count 0, 1, 2. At 2 the launcher is chosen and the count wraps, so c = 2
      // gives (2 + 1) % 3 = 0. The cape form replaces the whole string with CapeSpin but still
      // advances the count mod 3.
      const std::uint8_t c = combo;
      if (cape) {
        chosen = {AttackKind::CapeSpin, 6};
        combo = static_cast<std::uint8_t>((c + 1) % 3);
      } else if (c >= 2) {
        chosen = attack::launcher(kind);
        combo = static_cast<std::uint8_t>((c + 1) % 3);
      } else {
        chosen = {AttackKind::Jab, 0};
        combo = static_cast<std::uint8_t>(c + 1);
      }
      // The window is set on every grounded normal, but never on a forward special.
      combo_window = 0.5f;
    }
  } else if (intent.up) {
    chosen = attack::launcher(kind);
  } else if (intent.down) {
    // A spin hammer needs attack_down, a hammer in stock, upward velocity, the Air state, no dash
    // and no running spin. It returns early so the shared sound and attack assignment at the end
    // cannot overwrite it.
    if (intent.attack_down && spin_hammers > 0 && mover.vel.y < 0.0f && mover.state == MoveState::Air &&
        mover.dash_time <= 0.0f && !mover.spin) {
      events.sound(4, mover.pos.x);
      attack = ActiveAttack{0.0f, AttackKind::SpinHammer, false};
      spin_hammers -= 1;
      // Adds one full turn in the facing direction over 0.36, and adds 6.25 * size of upward speed
      // through launch.
      const float turn = facing_right ? 2.0f * PI : -2.0f * PI;
      mover.spin = movement::Spin{mover.angle, turn, 0.0f, 0.36f, 0.0f};
      const Vec v{mover.vel.x, mover.vel.y - 6.25f * size};
      launch(v);
      return;
    }
    // Down without a spin hammer falls through to the spike.
    chosen = {AttackKind::Spike, 3};
  } else if (cape) {
    chosen = {AttackKind::CapeSpin, 6};
  } else {
    chosen = {AttackKind::AirKick, 1};
  }

  // Every path except the spin hammer ends here, restarting the attack at time 0 with connected
  // cleared.
  events.sound(chosen.sound, mover.pos.x);
  attack = ActiveAttack{0.0f, chosen.kind, false};
}

// Wraps strike_into for callers that want an optional. strike_into lets a caller reuse one Strike
// object.
std::optional<attack::Strike> Fighter::strike() const {
  attack::Strike hit;
  if (!strike_into(hit)) return std::nullopt;
  return hit;
}

bool Fighter::strike_into(attack::Strike& hit) const {
  if (!attack || attack->connected) return false;
  const AttackRow& r = attack::row(attack->kind);
  // The window is half-open, [windup, active_end). A Jab at time 0.1 no longer strikes.
  if (!(r.windup <= attack->time && attack->time < r.active_end)) return false;

  // SpinHammer ignores the body angle, so its box does not turn with the spin.
  const float theta = attack->kind == AttackKind::SpinHammer ? 0.0f : mover.angle;
  const float e = power_factor();
  const bool charged = heat >= 1.0f;
  // Heat of 1 or more marks the hit as charged and multiplies power by 1.4.
  const float u = charged ? 1.4f * e : e;
  const float p = roster::row(kind).special_power;
  const float b = body_size();
  const float f = facing_right ? 1.0f : -1.0f;

  // Table lengths are per unit of size, so they are multiplied by size and by the body_size
  // factor.
  const float w = r.box_w * size * b;
  const float h = r.box_h * size * b;
  // The horizontal offset is mirrored by facing before rotation, so the box stays in front of the
  // fighter.
  const Vec centre = mover.pos + rotate(Vec{f * r.offset_x * size * b, r.offset_y * size * b}, theta);
  const auto [sine, cosine] = scalars::sin_cos(theta);

  // The box becomes a capsule: a segment along the longer side, with radius equal to the shorter
  // side. For w = 2, h = 0.5 and theta = 0, the points are centre ± (1.5, 0) and the radius is
  // 0.5.
  const bool tall = h >= w;
  const Vec d = tall ? Vec{-sine, cosine} * (h - w) : Vec{cosine, sine} * (w - h);
  hit.shape.points.resize(2);
  hit.shape.points[0] = centre - d;
  hit.shape.points[1] = centre + d;
  hit.shape.radius = tall ? w : h;
  // Knockback grows with the square root of power while damage grows linearly. With u * p = 4,
  // damage is ×4 and knockback ×2.
  hit.knockback = rotate(Vec{f * r.knock_x * size, r.knock_y * size}, theta) * std::sqrt(u * p);
  hit.damage = r.damage * u * p;
  hit.launcher = r.launcher;
  hit.unblockable = r.unblockable;
  // Only the tongue produces a grab.
  hit.grab = attack->kind == AttackKind::Tongue;
  hit.charged = charged;
  return true;
}

Vec Fighter::muzzle() const {
  const float b = body_size();
  const float f = facing_right ? 1.0f : -1.0f;
  return mover.pos + rotate(Vec{f * 0.8333333f * size * b, -0.083333336f * size * b}, mover.angle);
}

// Charge below 0.18 gives a quick shot costing 8 energy. Otherwise a beam is fired, costing 24 *
// charge + 20. Up or down tilts the aim by 0.55 before normalising, so up while facing right gives
// about (0.876, -0.482), rotated by the body angle.
void Fighter::fire_special(Sink& events, std::vector<Projectile>& projectiles, bool up, bool down) {
  const float v = up ? -0.55f : (down ? 0.55f : 0.0f);
  const float f = facing_right ? 1.0f : -1.0f;
  const float norm = std::sqrt(1.0f + v * v);
  const Vec a = rotate(Vec{f / norm, v / norm}, mover.angle);
  const Vec m = muzzle();
  const float multiplier = power_factor() * roster::row(kind).special_power;
  const Rgba colour = roster::row(kind).accent;
  const auto shot = [&](float damage) { return Shot{seat, m, damage, colour, size}; };

  if (charge < 0.18f) {
    // Without energy nothing is spawned and no sound plays.
    if (energy < 8.0f) return;
    energy -= 8.0f;
    const bool fire = in_form(PowerForm::Fire);
    // In the Fire form every kind but Gravok sets a three-count burst along the aim and returns,
    // with no projectile and no sound here.
    if (fire && kind != CharacterKind::Gravok) {
      burst = Burst{a, 0.0f, 3};
      return;
    }
    switch (kind) {
      case CharacterKind::Dusko:
      case CharacterKind::Pelton:
      case CharacterKind::Tamble:
        projectiles.push_back(Projectile::fireball(shot(12.0f * multiplier), a.x, a.y));
        break;
      case CharacterKind::Kestri:
      case CharacterKind::Umbrak:
      case CharacterKind::TurboMechaKestri:
        projectiles.push_back(Projectile::skarn_spear(shot(15.0f * multiplier), a.x, a.y));
        break;
      case CharacterKind::Gravok: {
        // Gravok fans three flames, turned by -0.16, 0 and +0.16 radians with speeds ×0.85, ×1 and
        // ×1.15. The Fire form raises their damage by half instead of starting a burst.
        constexpr float OFFSETS[3] = {-0.16f, 0.0f, 0.16f};
        constexpr float FACTORS[3] = {0.85f, 1.0f, 1.15f};
        float damage = 6.0f * multiplier;
        if (fire) damage *= 1.5f;
        for (int i = 0; i < 3; ++i) {
          const Vec d = rotate(a, OFFSETS[i]);
          Projectile p = Projectile::flame(shot(damage), d.x, d.y);
          p.vel = p.vel * FACTORS[i];
          projectiles.push_back(p);
        }
        break;
      }
      case CharacterKind::Vorsk: {
        Projectile p = Projectile::flame(shot(5.0f * multiplier), a.x, a.y);
        // Vorsk's flame travels at 0.55 of its normal speed.
        p.vel = p.vel * 0.55f;
        projectiles.push_back(p);
        break;
      }
    }
    events.sound(10, m.x);
    return;
  }

  const float c = charge;
  // With charge 0.5, the beam costs 32 energy and deals 50 × multiplier damage.
  const float cost = 24.0f * c + 20.0f;
  if (energy < cost) return;
  energy -= cost;
  projectiles.push_back(Projectile::beam(shot(multiplier * (20.0f + 60.0f * c)), a.x, a.y, c));
  // Recoil pushes the fighter against the aim, more strongly with charge and size.
  launch(mover.vel - a * (1.6666666f * c + 1.25f) * size);
  events.cue(Flash{colour, 0.625f * size * (1.0f + c), m});
  events.sound_scaled(12, m.x, c);
}

// Checks run in priority order and the first match wins, so a fighter in hit stun mid-attack shows
// Hurt. The detail byte is usually crash_side. Attack carries the attack kind instead, WallSlide
// the wall side, and Rise move_event.
std::pair<std::uint8_t, std::uint8_t> Fighter::pose() const {
  const auto out = [](Pose p, std::uint8_t detail) {
    return std::pair<std::uint8_t, std::uint8_t>{static_cast<std::uint8_t>(p), detail};
  };
  if (crash_side != movement::NO_SIDE && crash > 0.0f) return out(Pose::Crash, crash_side);
  if (bounce > 0.0f) return out(Pose::Bounce, crash_side);
  if (hit_stun > 0.0f || held) return out(Pose::Hurt, crash_side);
  if (grab) return out(Pose::Holding, crash_side);
  if (teleport > 0.0f) return out(Pose::Teleport, crash_side);
  if (homing > 0.0f) return out(Pose::Pursue, crash_side);
  if (mover.dash_time > 0.0f) return out(Pose::Dash, crash_side);
  if (attack) return out(Pose::Attack, static_cast<std::uint8_t>(attack->kind));
  if (charging) return out(Pose::Charge, crash_side);
  if (guarding || guard_stun > 0.0f) return out(Pose::Block, crash_side);
  if (mover.state == MoveState::Surface) return out(Pose::WallRun, crash_side);
  if (mover.state == MoveState::Air) {
    if (mover.wall_slide != movement::NO_SIDE) return out(Pose::WallSlide, mover.wall_slide);
    if (fluttering) return out(Pose::Flutter, mover.wall_slide);
    if (mover.vel.y < 0.0f) return out(Pose::Rise, move_event);
    return out(Pose::Fall, mover.wall_slide);
  }
  if (mover.crouch > 0.0f) return out(Pose::Crouch, crash_side);
  // The run threshold scales with size, so slow drift still reads as idle.
  if (std::fabs(mover.vel.x) > 0.8333333f * size) return out(Pose::Run, crash_side);
  return out(Pose::Idle, crash_side);
}

}  // namespace zorv_core::fight::fighter
