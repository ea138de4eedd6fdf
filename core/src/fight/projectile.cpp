/*
 * Builds each projectile kind from a shot. Speed, half extents and life are scaled by size and
 * follow the direction (dx, dy). Beams grow faster, larger, piercing and then unblockable as their
 * charge c rises. The egg and down shot make their own shot with a fixed colour and fall straight.
 * shape() returns a fresh capsule of the kind chosen by its type.
 */
#include "zorv_core/fight/projectile.hpp"

#include "scalars/math.hpp"
#include "zorv_core/math.hpp"

namespace zorv_core::fight::projectile {

namespace {

// The fields every constructor fills from the shot.
Projectile from(const Shot& shot, ProjectileKind kind, Vec vel, Vec half, float life) {
  Projectile p;
  p.owner = shot.owner;
  p.pos = shot.pos;
  p.vel = vel;
  p.half = half;
  p.damage = shot.damage;
  p.life = life;
  p.colour = shot.colour;
  p.angle = 0.0f;
  p.size = shot.size;
  p.kind = kind;
  return p;
}

// The direction is not normalized, so the listed speed holds only when (dx, dy) has length 1.
Vec along(float dx, float dy, float speed) { return Vec{dx * speed, dy * speed}; }

}  // namespace

Projectile Projectile::fireball(const Shot& shot, float dx, float dy) {
  const float s = shot.size;
  return from(shot, ProjectileKind::Fireball, along(dx, dy, 15.0f * s),
              Vec{0.27083334f * s, 0.27083334f * s}, 1.4f);
}

Projectile Projectile::bounce_fireball(const Shot& shot, float dx, float dy) {
  const float s = shot.size;
  return from(shot, ProjectileKind::BounceFireball, along(dx, dy, 12.916667f * s),
              Vec{0.22916667f * s, 0.22916667f * s}, 2.4f);
}

Projectile Projectile::flame(const Shot& shot, float dx, float dy) {
  const float s = shot.size;
  return from(shot, ProjectileKind::Flame, along(dx, dy, 13.333333f * s), Vec{0.45833334f * s, 0.375f * s},
              0.42f);
}

Projectile Projectile::skarn_spear(const Shot& shot, float dx, float dy) {
  const float s = shot.size;
  Projectile p = from(shot, ProjectileKind::SkarnSpear, along(dx, dy, 20.416666f * s),
                      Vec{0.45833334f * s, 0.14583333f * s}, 0.9f);
  // The angle follows the direction so the oriented capsule lies along the flight path.
  p.angle = scalars::atan2(dy, dx);
  p.pierce = true;
  return p;
}

Projectile Projectile::beam(const Shot& shot, float dx, float dy, float c) {
  const float s = shot.size;
  // At c = 1 the speed is 17.92·s and the half extents are (1.333s, 1.083s). At c = 0.6 the beam
  // pierces but can still be blocked.
  Projectile p = from(shot, ProjectileKind::Beam, along(dx, dy, (13.333333f + 4.5833335f * c) * s),
                      Vec{(0.7083333f + 0.625f * c) * s, 0.5416667f * (1.0f + c) * s}, 1.1f);
  p.angle = scalars::atan2(dy, dx);
  p.unblockable = c >= 0.95f;
  p.pierce = c >= 0.6f;
  return p;
}

// The egg falls straight down with no horizontal speed.
Projectile Projectile::egg(std::uint64_t owner, float x, float y, float damage, float size) {
  const Shot shot{owner, Vec{x, y}, damage, Rgba{250, 250, 244, 255}, size};
  return from(shot, ProjectileKind::Egg, Vec{0.0f, 26.041666f * size},
              Vec{0.27083334f * size, 0.33333334f * size}, 0.8f);
}

Projectile Projectile::down_shot(std::uint64_t owner, float x, float y, float damage, float size) {
  const Shot shot{owner, Vec{x, y}, damage, Rgba{244, 202, 40, 255}, size};
  return from(shot, ProjectileKind::DownShot, Vec{0.0f, 27.083334f * size},
              Vec{0.33333334f * size, 0.33333334f * size}, 0.8f);
}

// Unlike shape_into, this allocates a new shape on each call.
hullcast::Convex Projectile::shape() const {
  if (kind == ProjectileKind::Beam || kind == ProjectileKind::SkarnSpear) {
    return math::oriented_capsule(pos.x, pos.y, half.x, half.y, angle);
  }
  return math::capsule(pos.x, pos.y, half.x, half.y);
}

}  // namespace zorv_core::fight::projectile
