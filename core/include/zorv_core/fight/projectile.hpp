#pragma once

#include <cstdint>
#include <optional>

#include "hullcast/convex.hpp"
#include "planar/vector.hpp"
#include "zorv_core/fight/event.hpp"

namespace zorv_core::level {
struct Level;
}

// Everything a fighter or the boss fires: the record, its seven kinds with
// their speeds, extents and life, the constructors, the collision shape and
// the life test. Lengths and speeds scale with the firing fighter's size s.
namespace zorv_core::fight::projectile {

using Vec = planar::Vector<float>;
using event::Rgba;

enum class ProjectileKind : std::uint8_t {
  Fireball = 0,
  Beam = 1,
  SkarnSpear = 2,
  DownShot = 3,
  Egg = 4,
  Flame = 5,
  BounceFireball = 6,
};

// What the firing code hands a constructor.
struct Shot {
  std::uint64_t owner = 0;  // seat of the fighter that fires
  Vec pos;                  // where the projectile starts
  float damage = 0.0f;
  Rgba colour;
  float size = 48.0f;
};

struct Projectile {
  std::uint64_t owner = 0;  // seat of the fighter that fired it (a cape reflection changes it)
  Vec pos;                  // centre
  Vec vel;
  Vec half;                 // half width and half height of its shape
  float damage = 0.0f;
  float life = 0.0f;        // seconds left; alive while above 0
  Rgba colour;              // of its impact cue
  float angle = 0.0f;       // spin of the ball kinds, direction of beams and spears
  float size = 48.0f;
  ProjectileKind kind = ProjectileKind::Fireball;
  bool unblockable = false;  // a guard does not stop it
  bool pierce = false;       // it survives hitting a fighter

  // Constructors along the unit direction (dx, dy).
  static Projectile fireball(const Shot& shot, float dx, float dy);
  static Projectile bounce_fireball(const Shot& shot, float dx, float dy);
  static Projectile flame(const Shot& shot, float dx, float dy);
  static Projectile skarn_spear(const Shot& shot, float dx, float dy);
  // A beam of the special's charge c (up to 1.2): faster and bigger with c,
  // piercing from 0.6 and unblockable from 0.95.
  static Projectile beam(const Shot& shot, float dx, float dy, float charge);
  // An egg dropped straight down from (x, y).
  static Projectile egg(std::uint64_t owner, float x, float y, float damage, float size);
  // A shot straight down from (x, y), for the height move of kinds 0 and 1.
  static Projectile down_shot(std::uint64_t owner, float x, float y, float damage, float size);

  // The collision shape: for beams and spears a capsule along the angle,
  // for every other kind the upright or lying capsule of the half extents.
  hullcast::Convex shape() const;
  // The same shape into a caller's storage, so that a caller testing every
  // step allocates nothing once warmed up.
  void shape_into(hullcast::Convex& shape) const;

  // life > 0; a NaN life counts as dead.
  bool alive() const { return life > 0.0f; }

  // One step of flight without the level: position and life, then the
  // kind's own motion (spin, gravity, drag). The bounce fireball falls here
  // but does not bounce.
  void update(float dt);
  // One step of flight through the level: the bounce fireball moves with
  // the level, rebounding off the floor to a fixed height and dying on a
  // wall or ceiling; every other kind flies as update does.
  void advance(const level::Level& level, float dt);

  friend bool operator==(const Projectile&, const Projectile&) = default;
};

// One side of a beam lock.
struct ClashSide {
  std::uint64_t owner = 0;  // the beam's owner seat
  Vec dir;                  // its unit direction, (0, 0) when it had no speed
  float damage = 0.0f;      // its strength in the struggle
  float charge = 0.0f;      // 0..1, read back from its speed
  Rgba colour;

  friend bool operator==(const ClashSide&, const ClashSide&) = default;
};

// Two beams locked head-on: the contact point drifts towards the weaker
// side until the clock reaches LENGTH, then the stronger side breaks
// through with a new beam, or both fizzle out when they are nearly equal.
struct Clash {
  static constexpr float LENGTH = 0.9f;  // seconds

  ClashSide a;  // the beam that came first in the projectile list
  ClashSide b;
  Vec point;    // starts halfway between the two beams
  float clock = 0.0f;
  float size = 48.0f;  // the first beam's size

  static Clash lock(const Projectile& first, const Projectile& second);
  // (a.damage - b.damage) / max(a.damage + b.damage, 1).
  float balance() const;
  // The velocity of the contact point.
  Vec drift() const;
  void update(float dt);
  bool over() const { return clock >= LENGTH; }
  // The beam that breaks through; none when the balance is under 0.08 either way.
  std::optional<Projectile> winner() const;

  friend bool operator==(const Clash&, const Clash&) = default;
};

}  // namespace zorv_core::fight::projectile
