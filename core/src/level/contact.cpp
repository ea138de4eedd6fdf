/*
 * Treats a hull separation as a real contact only when it is longer than a small length that
 * scales with the tile size; a tile of 48 gives 0.0001.
 */
#include "zorv_core/level/contact.hpp"

namespace zorv_core::level {

float contact_epsilon(float tile) { return tile / 48.0f * 0.0001f; }

bool is_contact(hullcast::Vec p, float tile) {
  const float epsilon = contact_epsilon(tile);
  // Squared lengths are compared, so no square root is taken.
  return p.x * p.x + p.y * p.y > epsilon * epsilon;
}

std::optional<hullcast::Vec> separation(const hullcast::Convex& a, const hullcast::Convex& b,
                                        float tile) {
  const std::optional<hullcast::Vec> p = a.collision_info(b);
  if (p && is_contact(*p, tile)) return p;
  return std::nullopt;
}

}  // namespace zorv_core::level
