/*
 * Moves projectiles each step and builds their collision capsules. It also runs the beam lock,
 * where a clash point drifts by the damage balance of two beams until one side wins. Bouncing
 * fireballs move through level collision; every other kind moves freely through update.
 */
#include <cmath>

#include "scalars/math.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"

// How projectiles fly, and the beam lock's struggle.
namespace zorv_core::fight::projectile {

void Projectile::update(float dt) {
  pos = pos + vel * dt;
  life -= dt;
  const float s = size;
  // Only spin and bending differ by kind. Beams and spears fly straight with a fixed angle.
  switch (kind) {
    case ProjectileKind::Fireball:
      angle += 18.0f * dt;
      vel.y += 10.833333f * s * dt;
      break;
    case ProjectileKind::Beam:
    case ProjectileKind::SkarnSpear:
      break;
    case ProjectileKind::DownShot:
      angle += 24.0f * dt;
      break;
    case ProjectileKind::Egg:
      angle += 9.0f * dt;
      break;
    case ProjectileKind::Flame:
      angle += 14.0f * dt;
      // Flames lose a 1.2·dt share of their velocity each step.
      vel = vel * (1.0f - 1.2f * dt);
      break;
    case ProjectileKind::BounceFireball:
      angle += 18.0f * dt;
      vel.y += 50.0f * s * dt;
      break;
  }
}

void Projectile::advance(const level::Level& level, float dt) {
  if (kind != ProjectileKind::BounceFireball) {
    update(dt);
    return;
  }
  const float s = size;
  life -= dt;
  angle += 18.0f * dt;
  vel.y += 50.0f * s * dt;
  const level::Impacts hit = level.move_along(pos, half.x, half.y, 0.0f, 1.0f, vel, dt, false);
  // It rebounds to the same height whatever its fall speed.
  if (hit.ground) vel.y = -8.958333f * s;
  // A bouncing fireball ends on any ceiling or wall contact; only the ground rebounds it.
  if (hit.ceiling || hit.wall_left || hit.wall_right) life = 0.0f;
}

void Projectile::shape_into(hullcast::Convex& shape) const {
  // The branches of math::oriented_capsule and math::capsule, point for point.
  Vec d;
  // Beams and spears lie along their angle. Every other kind is axis-aligned along its longer half
  // extent.
  if (kind == ProjectileKind::Beam || kind == ProjectileKind::SkarnSpear) {
    const float longer = scalars::max(half.x, half.y);
    const float shorter = scalars::min(half.x, half.y);
    const auto [sine, cosine] = scalars::sin_cos(angle);
    d = Vec{cosine, sine} * (longer - shorter);
    shape.radius = shorter;
  } else if (half.y >= half.x) {
    // Half extents (10, 16) give end points 6 above and 6 below pos, with radius 10.
    d = Vec{0.0f, half.y - half.x};
    shape.radius = half.x;
  } else {
    d = Vec{half.x - half.y, 0.0f};
    shape.radius = half.y;
  }
  shape.points.resize(2);
  shape.points[0] = pos - d;
  shape.points[1] = pos + d;
}

// ---- Beam locks ----

namespace {

constexpr float BEAM_BASE = 13.333333f;
constexpr float BEAM_CHARGED = 4.5833335f;

ClashSide side_of(const Projectile& p) {
  const float speed = math::magnitude(p.vel);
  // The inverse of the beam's speed for its charge; a NaN reads as no charge.
  float charge = scalars::clamp((speed - BEAM_BASE * p.size) / (BEAM_CHARGED * p.size), 0.0f, 1.0f);
  if (std::isnan(charge)) charge = 0.0f;
  return ClashSide{p.owner, math::normalize(p.vel), p.damage, charge, p.colour};
}

}  // namespace

Clash Clash::lock(const Projectile& first, const Projectile& second) {
  Clash c;
  c.a = side_of(first);
  c.b = side_of(second);
  c.point = (first.pos + second.pos) * 0.5f;
  c.clock = 0.0f;
  c.size = first.size;
  return c;
}

// The result lies in [-1, 1] for non-negative damages; the floor of 1 on the sum avoids dividing
// by zero.
float Clash::balance() const { return (a.damage - b.damage) / scalars::max(a.damage + b.damage, 1.0f); }

Vec Clash::drift() const {
  const Vec k = math::normalize(a.dir - b.dir);
  const float w = balance();
  // Beams meeting head-on along x give a.dir - b.dir = (2, 0), so k = (1, 0) and a stronger side a
  // pushes the point toward b.
  return Vec{k.x * 6.6666665f * size * w, k.y * 6.6666665f * size * w};
}

void Clash::update(float dt) {
  point = point + drift() * dt;
  clock += dt;
}

std::optional<Projectile> Clash::winner() const {
  const float w = balance();
  // A near-even lock has no winner yet. Damages 60 and 40 give w = 0.2, so side a wins.
  if (std::fabs(w) < 0.08f) return std::nullopt;
  const ClashSide& win = w > 0.0f ? a : b;
  const ClashSide& lose = w > 0.0f ? b : a;
  // The winning beam leaves from the clash point with its damage cut by half the loser's: 60 - 20
  // = 40.
  const Shot shot{win.owner, point, win.damage - 0.5f * lose.damage, win.colour, size};
  return Projectile::beam(shot, win.dir.x, win.dir.y, win.charge);
}

}  // namespace zorv_core::fight::projectile
