// Moving a body through the level: sub-stepped sweeps that push the body out
// of what it sinks into and slide the rest of the motion along surfaces.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "near_contact.hpp"

namespace zorv_core::level {

namespace {

// Keeps the hardest impact met on the side the normal faces.
void record(Impacts& impacts, Vec normal, float speed) {
  std::optional<float>* slot = nullptr;
  if (is_ground(normal)) {
    slot = &impacts.ground;
  } else if (is_ceiling(normal)) {
    slot = &impacts.ceiling;
  } else if (normal.x > 0.0f) {
    slot = &impacts.wall_left;
  } else {
    slot = &impacts.wall_right;
  }
  // The float max passes over a NaN, keeping what the slot holds.
  *slot = *slot ? scalars::max(**slot, speed) : speed;
}

}  // namespace

std::uint32_t sub_steps(Vec motion, float tile) {
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y)) return 0;
  // A length that overflows, or a tile of 0, asks for the cap; a NaN
  // quotient (no motion at a tile of 0) for one sub-step.
  const float count = std::ceil(math::magnitude(motion) / (0.25f * tile));
  return std::clamp(scalars::saturate<std::uint32_t>(count), std::uint32_t{1}, MAX_SUB_STEPS);
}

std::optional<Resolution> Level::resolve(const hullcast::Convex& capsule, float feet, bool drop) const {
  const float tolerance = 0.5f * (tile_size / 48.0f);
  const grid::Box box = grid::bounding_box(capsule);
  for (const Piece& piece : near(capsule)) {
    const bool platform = piece.platform_top.has_value();
    // A platform holds only feet at most 0.5 px below its top.
    if (platform && (drop || !(feet <= *piece.platform_top + tolerance))) continue;
    const std::optional<Vec> p = detail::near_separation(capsule, box, piece.shape, tile_size);
    if (!p) continue;
    const Vec n = math::normalize(*p);
    // ... and only from above.
    if (platform && !is_ground(n)) continue;
    return Resolution{*p, n};
  }
  return std::nullopt;
}

Impacts Level::move_along(Vec& position, float w, float h, float ax, float ay, Vec& velocity, float dt,
                          bool drop) const {
  Impacts impacts;
  const Vec motion = velocity * dt;
  const std::uint32_t count = sub_steps(motion, tile_size);
  if (count == 0) return impacts;
  Vec step = motion * (1.0f / static_cast<float>(count));

  thread_local hullcast::Convex capsule;
  for (std::uint32_t k = 0; k < count; ++k) {
    const float feet = position.y + w + (h - w) * std::fabs(ay);
    position = position + step;
    for (int pass = 0; pass < 4; ++pass) {
      place_capsule(capsule, position.x, position.y, w, h, ax, ay);
      const std::optional<Resolution> hit = resolve(capsule, feet, drop);
      if (!hit) break;
      position = position + hit->push;
      const Vec n = hit->normal;
      const float into = math::dot(velocity, n);
      if (into < 0.0f) {
        velocity = velocity - n * into;
        record(impacts, n, -into);
      }
      // The rest of the move slides along the surface.
      const float along = math::dot(step, n);
      if (along < 0.0f) step = step - n * along;
    }
  }
  return impacts;
}

}  // namespace zorv_core::level
