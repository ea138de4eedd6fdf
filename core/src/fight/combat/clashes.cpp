/*
 * Turns overlapping enemy beams into clashes and resolves them. lock_beam_clashes pairs live beams
 * of different owners whose shapes overlap, records a Clash for each pair, and removes both beams.
 * update_clashes advances every clash, and for each that ends it emits a burst of effects and
 * pushes back the winning beam, if any.
 */
#include <algorithm>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/combat.hpp"

namespace zorv_core::fight::combat {

namespace {

using event::Rgba;
using fighter::Vec;
using projectile::ProjectileKind;
namespace cue = event::cue;

using scalars::consts::f32::TAU;

bool free_beam(const Projectile& p) { return p.kind == ProjectileKind::Beam && p.alive(); }

}  // namespace

void lock_beam_clashes(std::vector<Projectile>& projectiles, std::vector<Clash>& clashes, Sink& events,
                       Feedback& feedback) {
  // Two scratch shapes per thread, refilled by shape_into for every pair.
  thread_local hullcast::Convex first;
  thread_local hullcast::Convex second;
  const std::size_t n = projectiles.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // A beam consumed by an earlier pair fails the life test here.
      Projectile& p = projectiles[i];
      Projectile& q = projectiles[j];
      if (!free_beam(p) || !free_beam(q) || p.owner == q.owner) continue;
      p.shape_into(first);
      q.shape_into(second);
      if (!first.collision_info(second)) continue;
      // lock reads both beams before their life is zeroed below, which also keeps either beam from
      // joining a second pair.
      const Clash& clash = clashes.emplace_back(Clash::lock(p, q));
      events.cue(cue::Burst{Rgba{255, 210, 230, 255}, 1.875f * clash.size, clash.point});
      feedback.raise_punch(10.0f);
      feedback.raise_hit_stop(0.06f);
      p.life = 0.0f;
      q.life = 0.0f;
    }
  }
  // Removes every dead projectile, not only the locked beams.
  std::erase_if(projectiles, [](const Projectile& p) { return !p.alive(); });
}

void update_clashes(std::vector<Clash>& clashes, std::vector<Projectile>& projectiles, Sink& events,
                    Feedback& feedback, float dt) {
  for (Clash& clash : clashes) {
    clash.update(dt);
    // While any clash runs, punch is held at 3 or more every step.
    feedback.raise_punch(3.0f);
    if (!clash.over()) continue;
    const float s = clash.size;
    const Vec at = clash.point;
    events.cue(cue::Burst{Rgba{255, 200, 225, 255}, 1.375f * s, at});
    // Eleven sparks spread evenly around a circle from 0.2 radians, each biased upward.
    for (int m = 0; m <= 10; ++m) {
      const float theta = 0.2f + static_cast<float>(m) * TAU / 11.0f;
      const auto [sine, cosine] = scalars::sin_cos(theta);
      events.cue(cue::Spark{Rgba{255, 240, 180, 255}, 0.16666667f * s, at,
                            Vec{10.0f * s * cosine, 10.0f * s * sine - 1.6666666f * s}});
    }
    events.cue(cue::Flash{Rgba{255, 255, 255, 255}, 2.2916667f * s, at});
    feedback.raise_punch(14.0f);
    feedback.raise_hit_stop(0.08f);
    if (std::optional<Projectile> beam = clash.winner()) projectiles.push_back(*beam);
  }
  // Ended clashes are removed after the loop so iteration is not disturbed.
  std::erase_if(clashes, [](const Clash& c) { return c.over(); });
}

}  // namespace zorv_core::fight::combat
