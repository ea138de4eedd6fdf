/*
 * Resolves every projectile against the fighters in two passes, then erases the ones no longer
 * alive. The first pass lets a living fighter's cape sweep turn a shot back. The second applies
 * take_hit with a knock derived from the shot's direction and damage. landed mirrors the melee hit
 * effects but sizes them from damage rather than knock.
 */
#include <algorithm>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/math.hpp"

namespace zorv_core::fight::combat {

namespace {

using event::Rgba;
using fighter::Vec;
using projectile::ProjectileKind;
namespace cue = event::cue;

using scalars::consts::f32::TAU;

// The cues, sound and feedback of a landed shot.
void landed(const Projectile& p, Sink& events, Feedback& feedback) {
  const float s = p.size;
  // q is damage over 70, clamped to [0.2, 1]. Damage 35 gives q = 0.5, which yields floor(3)+5 = 8
  // sparks.
  const float q = scalars::clamp(p.damage / 70.0f, 0.2f, 1.0f);
  events.cue(cue::Burst{p.colour, (36.0f * q + 30.0f) / 48.0f * s, p.pos});

  const int n = scalars::saturate<int>(std::floor(6.0f * q)) + 5;
  // The ring's turn is keyed by the owner's seat rather than by emeralds.
  const float turn = static_cast<float>((p.owner + 5u) % 8u) * 0.2f;
  const float speed = (260.0f * q + 220.0f) / 48.0f * s;
  const float width = (4.0f * q + 4.0f) / 48.0f * s;
  for (int m = 0; m < n; ++m) {
    const float theta = static_cast<float>(m) / static_cast<float>(n) * TAU + turn;
    const auto [sine, cosine] = scalars::sin_cos(theta);
    events.cue(cue::Spark{Rgba{255, 240, 180, 255}, width, p.pos,
                          Vec{cosine * speed, sine * speed - 1.6666666f * s}});
  }
  // A fan of drops rising upwards, the first leaning right.
  const float drop = (6.0f * q + 9.0f) / 48.0f * s;
  // All three angles are negative, so every sine is negative and each drop's y velocity points up.
  for (const float phi : {-1.2f, -1.75f, -2.3f}) {
    const auto [sine, cosine] = scalars::sin_cos(phi);
    events.cue(cue::Droplet{drop, p.pos, Vec{2.9166667f * s * cosine, 2.9166667f * s * sine}});
  }
  feedback.raise_punch(8.0f * q + 4.0f);
  feedback.raise_hit_stop(0.03f * q + 0.03f);
  const std::uint8_t id = p.kind == ProjectileKind::DownShot ? 5 : (q < 0.7f ? 8 : 9);
  events.sound_scaled(id, p.pos.x, q);
}

}  // namespace

void resolve_projectiles(std::span<Fighter> fighters, std::vector<Projectile>& projectiles, Sink& events,
                         Feedback& feedback) {
  thread_local hullcast::Convex shot;
  thread_local hullcast::Convex body;

  // Reflections: the first cape that sweeps through a shot sends it back.
  // A knocked-out fighter reflects nothing.
  for (Projectile& p : projectiles) {
    if (p.kind == ProjectileKind::Beam || !p.alive()) continue;
    // The shot shape is built lazily, at most once per projectile, and only after some living
    // non-owner actually has a cape sweep.
    bool built = false;
    for (const Fighter& f : fighters) {
      if (f.seat == p.owner || !(f.hp > 0.0f)) continue;
      const std::optional<hullcast::Convex> cape = f.cape_sweep();
      if (!cape) continue;
      if (!built) {
        p.shape_into(shot);
        built = true;
      }
      if (!cape->collision_info(shot)) continue;
      // Ownership passes to the reflector, so the hit pass skips the reflector and can strike the
      // former owner.
      p.owner = f.seat;
      p.vel = -p.vel;
      // The remaining life is raised to at least 0.6 so a returned shot has time to travel back.
      p.life = scalars::max(p.life, 0.6f);
      events.cue(cue::Flash{Rgba{255, 255, 255, 255}, 0.625f * p.size, p.pos});
      events.sound(24, p.pos.x);
      // A shot is turned back at most once per call, by the first fighter in order.
      break;
    }
  }

  // Hits. A shot used up on one fighter is still tested against the later
  // ones; a knocked-out fighter takes no hits.
  for (Projectile& p : projectiles) {
    p.shape_into(shot);
    for (std::size_t j = 0; j < fighters.size(); ++j) {
      if (j == p.owner) continue;
      Fighter& f = fighters[j];
      if (!(f.hp > 0.0f)) continue;
      f.body_into(body);
      if (!shot.collision_info(body)) continue;

      const float s = p.size;
      const Vec u = math::normalize(p.vel);
      // Knock speed grows with damage. At size 48 and damage 30 it is 48·(4.583+5) = 460, and y
      // then gets an extra -150.
      const float speed = s * (4.5833335f + p.damage / 6.0f);
      const Vec knock{u.x * speed + 0.0f, u.y * speed + -3.125f * s};
      const fighter::HitResult result = f.take_hit(p.damage, knock.x, knock.y, !p.unblockable, events);
      if (result == fighter::HitResult::Landed) {
        f.rival = static_cast<std::size_t>(p.owner);
        landed(p, events, feedback);
      }
      // Any hit that is not ignored, whether landed or blocked, ends a non-piercing shot by
      // zeroing its life; piercing shots keep flying.
      if (result != fighter::HitResult::Ignored && !p.pierce) p.life = 0.0f;
    }
  }

  // Shots that ran out of life this step stay in the vector through both passes and are removed
  // only here.
  std::erase_if(projectiles, [](const Projectile& p) { return !p.alive(); });
}

}  // namespace zorv_core::fight::combat
