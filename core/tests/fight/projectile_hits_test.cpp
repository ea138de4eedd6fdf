/*
 * Checks how resolve_projectiles settles projectiles against fighters in a fixture Arena, and how
 * a single Projectile flies, shapes and ages. Each hit test places fighters by column and row,
 * pushes projectiles into the arena, runs one pass and reads fighter hp, rival and velocity, the
 * event sink and the Feedback it filled. The cape test runs two passes on the same arena, so the
 * owner and velocity set by the first pass decide who the second pass hits. The flight tests call
 * update, advance, shape and shape_into directly with fixed steps and compare against per-size
 * constants scaled by S.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <variant>
#include <vector>

#include "hullcast/convex.hpp"
#include "support/fighter_fixture.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/projectile.hpp"

namespace {

using fixture::Arena;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::resolve_projectiles;
using zorv_core::fight::event::Rgba;
using zorv_core::fight::event::Sound;
using zorv_core::fight::event::tag;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::fight::projectile::Shot;
using zorv_core::roster::CharacterKind;
using Vec = zorv_core::fight::fighter::Vec;

// Shot size in pixels; projectile constants are multiples of it, so a fireball's speed of 15 * S
// is 720.
constexpr float S = 48.0f;

// A fireball of `owner` at the centre of `target`, flying right.
Projectile fireball_at(const Fighter& target, std::uint64_t owner, float damage = 10.0f) {
  // Direction (1, 0) gives vel (15 * S, 0); starting on the target's centre means the first
  // resolve_projectiles pass already finds the overlap.
  return Projectile::fireball(Shot{owner, target.mover.pos, damage, Rgba{255, 0, 0, 255}, S}, 1.0f, 0.0f);
}

// Counts the events of each tag.
std::size_t count(const zorv_core::fight::event::Sink& sink, std::uint8_t t) {
  std::size_t n = 0;
  // tag(e) yields the event's variant tag as a number, so the cases below count events by that
  // number alone.
  for (const auto& e : sink.events) n += tag(e) == t ? 1 : 0;
  return n;
}

TEST(ProjectileHits, ACapeSendsAFireballBackToItsOwner) {
  Arena a(fixture::room());
  Fighter& shooter = a.place(CharacterKind::Dusko, 3, 7);
  Fighter& caped = a.place(CharacterKind::Kestri, 8, 7, false);
  caped.attack = ActiveAttack{0.1f, AttackKind::CapeSpin, false};  // sweeping
  // Owner 0 is the shooter, so the fireball is hostile to the caped fighter at index 1.
  a.projectiles.push_back(fireball_at(caped, 0));
  // Life is lowered below its starting 1.4 so the check below shows the reflection resets it to
  // 0.6 rather than keeping it.
  a.projectiles[0].life = 0.2f;
  Feedback fb;
  resolve_projectiles(a.fighters, a.projectiles, a.events, fb);

  ASSERT_EQ(a.projectiles.size(), 1u);
  const Projectile& p = a.projectiles[0];
  // Reflection hands ownership to the cape's index, 1.
  EXPECT_EQ(p.owner, 1u);
  // Same speed, reversed: 15 * S to the right becomes -15 * S.
  EXPECT_FLOAT_EQ(p.vel.x, -15.0f * S);
  EXPECT_EQ(p.life, 0.6f);
  EXPECT_EQ(caped.hp, 230.0f) << "reflected, so no longer hostile to the cape";
  // One event of tag 1 and then the sound; their order is part of the check.
  ASSERT_EQ(a.events.size(), 2u);
  EXPECT_EQ(tag(a.events.events[0]), 1);
  EXPECT_EQ(std::get<Sound>(a.events.events[1]).id, 24);

  // It now hits the fighter that fired it, who becomes the cape's foe.
  a.projectiles[0].pos = shooter.mover.pos;
  // The shot now sits on the shooter; events are cleared so only the second pass's events remain.
  a.events.clear();
  resolve_projectiles(a.fighters, a.projectiles, a.events, fb);
  EXPECT_TRUE(a.projectiles.empty());
  // 250 starting hp minus the 10 damage of fireball_at.
  EXPECT_FLOAT_EQ(shooter.hp, 240.0f);
  // The victim's rival becomes the projectile's current owner, the cape at index 1, not the
  // fighter that fired it.
  EXPECT_EQ(shooter.rival, 1u);
  // Pushed towards -x, the way the reflected shot is travelling.
  EXPECT_LT(shooter.mover.vel.x, 0.0f);
}

TEST(ProjectileHits, KnockedOutFightersNeitherReflectNorTakeShots) {
  Arena a(fixture::room());
  a.place(CharacterKind::Dusko, 3, 7);
  Fighter& out = a.place(CharacterKind::Kestri, 8, 7, false);
  out.hp = 0.0f;
  out.rival = 0;
  out.attack = ActiveAttack{0.1f, AttackKind::CapeSpin, false};
  a.projectiles.push_back(fireball_at(out, 0));
  // Full copies taken before the pass so operator== can show that no field changed.
  const Fighter before = out;
  const Projectile shot = a.projectiles[0];
  Feedback fb;
  resolve_projectiles(a.fighters, a.projectiles, a.events, fb);
  EXPECT_EQ(out, before);
  ASSERT_EQ(a.projectiles.size(), 1u);
  // Equal to the copy, so the pass did not even age its life.
  EXPECT_EQ(a.projectiles[0], shot);
  EXPECT_TRUE(a.events.empty());
  // A default Feedback means no punch, hit stop or flash was asked for.
  EXPECT_EQ(fb, Feedback{});
}

TEST(ProjectileHits, ASpearPiercesAndAnyShotHitsEveryFighterItTouchesInOnePass) {
  // A fireball used up on the first fighter is still tested against (and
  // hits) the second in the same pass; only the spear flies on.
  for (const auto make : {&Projectile::skarn_spear, &Projectile::fireball}) {
    Arena a(fixture::room());
    a.place(CharacterKind::Dusko, 6, 7);
    // A second fighter 20 px right of the first, so one shot overlaps both.
    a.place(CharacterKind::Dusko, 6, 7).mover.pos.x += 20.0f;
    a.place(CharacterKind::Dusko, 14, 7);  // the thrower, out of the way
    // Owner 2 at x = 6.5 * S + 10, between the two fighters' centres; damage 9 takes each from 250
    // to 241.
    const Shot shot{2, Vec{6.5f * S + 10.0f, a.fighters[0].mover.pos.y}, 9.0f, Rgba{}, S};
    // Both factories take (shot, dx, dy); (-1, 0) flies left, away from the thrower.
    a.projectiles.push_back(make(shot, -1.0f, 0.0f));
    const bool spear = a.projectiles[0].kind == ProjectileKind::SkarnSpear;
    Feedback fb;
    resolve_projectiles(a.fighters, a.projectiles, a.events, fb);
    EXPECT_FLOAT_EQ(a.fighters[0].hp, 241.0f) << spear;
    EXPECT_FLOAT_EQ(a.fighters[1].hp, 241.0f) << spear;
    // The thrower at column 14 stays at full hp.
    EXPECT_EQ(a.fighters[2].hp, 250.0f) << spear;
    // The victim's rival is set to the owner index, 2.
    EXPECT_EQ(a.fighters[0].rival, 2u) << spear;
    // Only the piercing spear survives the pass; the fireball is removed after its hits.
    EXPECT_EQ(a.projectiles.size(), spear ? 1u : 0u);
  }
}

TEST(ProjectileHits, FeedbackAndSparksGrowWithDamage) {
  struct Case {
    float damage;
    ProjectileKind kind;
    std::size_t sparks;
    float punch;
    float hit_stop;
    std::uint8_t sound;
  };
  // At 7 damage every value is lower; 70 and 200 give the same sparks, punch and hit stop, so
  // those stop growing at or below 70. The last row keeps 200 damage and changes only the kind,
  // which changes only the sound id.
  const Case cases[] = {
      {7.0f, ProjectileKind::Fireball, 6, 5.6f, 0.036f, 8},
      {70.0f, ProjectileKind::Fireball, 11, 12.0f, 0.06f, 9},
      {200.0f, ProjectileKind::Fireball, 11, 12.0f, 0.06f, 9},
      {200.0f, ProjectileKind::DownShot, 11, 12.0f, 0.06f, 5},
  };
  for (const Case& c : cases) {
    Arena a(fixture::room());
    // Gravok at index 0 is the target; Dusko at index 1 owns the shot, so only index 0 can be hit.
    Fighter& target = a.place(CharacterKind::Gravok, 8, 7);
    a.place(CharacterKind::Dusko, 2, 7);
    Projectile p = fireball_at(target, 1, c.damage);
    // Only kind is overwritten, so speed and shape stay those of a fireball in the DownShot row.
    p.kind = c.kind;
    a.projectiles.push_back(p);
    Feedback fb;
    resolve_projectiles(a.fighters, a.projectiles, a.events, fb);
    // Tag 3 events scale with damage while tag 0 appears once per hit.
    EXPECT_EQ(count(a.events, 3), c.sparks) << c.damage;
    EXPECT_EQ(count(a.events, 9), 3u) << c.damage;  // the drops
    EXPECT_EQ(count(a.events, 0), 1u) << c.damage;
    EXPECT_FLOAT_EQ(fb.punch, c.punch) << c.damage;
    EXPECT_FLOAT_EQ(fb.hit_stop, c.hit_stop) << c.damage;
    // The sound is the last event a hit pushes.
    EXPECT_EQ(std::get<Sound>(a.events.events.back()).id, c.sound) << c.damage;
    EXPECT_TRUE(a.projectiles.empty());
  }
}

TEST(ProjectileHits, GuardedShotsAreSpentAndIgnoredOnesFlyOn) {
  struct Case {
    bool guarding;
    float grace;
    bool spent;
    float hp;
  };
  const Case cases[] = {
      {true, 0.0f, true, 249.0f},   // 10 % of the damage through the guard
      {false, 0.5f, false, 250.0f}, // grace ignores it
  };
  for (const Case& c : cases) {
    Arena a(fixture::room());
    Fighter& target = a.place(CharacterKind::Dusko, 8, 7);
    a.place(CharacterKind::Dusko, 2, 7);
    // Both fields are set in every case, so each row differs from a plain hit in one field only.
    target.guarding = c.guarding;
    target.grace = c.grace;
    a.projectiles.push_back(fireball_at(target, 1));
    Feedback fb;
    resolve_projectiles(a.fighters, a.projectiles, a.events, fb);
    EXPECT_EQ(a.projectiles.empty(), c.spent);
    EXPECT_FLOAT_EQ(target.hp, c.hp);
    // Neither a guarded nor a grace-ignored shot asks for any punch.
    EXPECT_EQ(fb.punch, 0.0f);
  }
}

TEST(ProjectileFlight, EachKindMovesItsOwnWay) {
  const float dt = 0.1f;
  const Shot shot{0, Vec{100.0f, 100.0f}, 5.0f, Rgba{}, S};
  Projectile fire = Projectile::fireball(shot, 1.0f, 0.0f);
  // One 0.1 step: x advances by 15 * S * 0.1 = 72, the ball turns to angle 1.8 and life drops from
  // 1.4 to 1.3.
  fire.update(dt);
  EXPECT_FLOAT_EQ(fire.pos.x, 100.0f + 15.0f * S * dt);
  EXPECT_FLOAT_EQ(fire.vel.y, 10.833333f * S * dt);  // gravity after the move
  EXPECT_EQ(fire.pos.y, 100.0f);
  EXPECT_FLOAT_EQ(fire.angle, 1.8f);
  EXPECT_FLOAT_EQ(fire.life, 1.3f);

  Projectile flame = Projectile::flame(shot, 1.0f, 0.0f);
  flame.update(dt);
  // Flame speed 13.333333 * S loses 1.2 * dt of itself per step, a factor of 0.88 here.
  EXPECT_FLOAT_EQ(flame.vel.x, 13.333333f * S * (1.0f - 1.2f * dt));

  Projectile beam = Projectile::beam(shot, 0.0f, -1.0f, 0.5f);
  const Vec v = beam.vel;
  beam.update(dt);
  // Beams keep velocity and heading through update: no gravity, drag or spin.
  EXPECT_EQ(beam.vel, v);
  EXPECT_EQ(beam.angle, Projectile::beam(shot, 0.0f, -1.0f, 0.5f).angle);
}

TEST(ProjectileFlight, ShapeIntoBuildsTheShapeOfEveryKind) {
  const Shot shot{0, Vec{10.0f, 20.0f}, 5.0f, Rgba{}, S};
  const std::vector<Projectile> all = {
      Projectile::fireball(shot, 1.0f, 0.0f),     Projectile::bounce_fireball(shot, -1.0f, 0.0f),
      Projectile::flame(shot, 0.0f, 1.0f),        Projectile::skarn_spear(shot, -0.6f, 0.8f),
      Projectile::beam(shot, 0.0f, -1.0f, 1.2f),  Projectile::egg(0, 3.0f, 4.0f, 5.0f, S),
      Projectile::down_shot(0, 3.0f, 4.0f, 5.0f, 1.0f),
  };
  hullcast::Convex into{{Vec{}, Vec{}, Vec{}}, 9.0f};  // stale storage is replaced
  for (const Projectile& p : all) {
    // shape_into must overwrite both the points and the radius, so it matches shape() for every
    // kind in the list.
    p.shape_into(into);
    const hullcast::Convex made = p.shape();
    EXPECT_EQ(into.points, made.points) << int(p.kind);
    EXPECT_EQ(into.radius, made.radius) << int(p.kind);
  }
}

TEST(ProjectileFlight, ABounceFireballReboundsOffFloorsAndDiesOnWalls) {
  const auto level = fixture::room();
  // The ball starts 11.5 px above y = 7 * S, so with a downward velocity one 1/60 step brings it
  // onto the floor.
  const Shot shot{0, Vec{5.0f * S, 7.0f * S - 11.5f}, 5.0f, Rgba{}, S};
  // A slow and a fast fall both leave upward at 8.958333 * S, so the rebound speed does not depend
  // on the incoming speed.
  for (const float fall : {100.0f, 900.0f}) {
    Projectile p = Projectile::bounce_fireball(shot, 0.0f, 1.0f);
    p.vel = Vec{50.0f, fall};
    p.advance(level, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(p.vel.y, -8.958333f * S) << fall;
    // The bounce does not cost the ball its life.
    EXPECT_GT(p.life, 0.0f);
  }
  // Fired right at 15 * S from x = 900, it reaches a wall in one step, which sets life to exactly
  // 0 instead of reflecting it.
  Projectile p = Projectile::bounce_fireball(Shot{0, Vec{900.0f, 4.0f * S}, 5.0f, Rgba{}, S}, 1.0f, 0.0f);
  p.advance(level, 1.0f / 60.0f);
  EXPECT_EQ(p.life, 0.0f);
}

}  // namespace
