#pragma once

#include <optional>

#include "hullcast/convex.hpp"
#include "zorv_core/level/contact.hpp"
#include "zorv_core/level/grid.hpp"

namespace zorv_core::level::detail {

// `separation` with an early out: two shapes whose boxes (grown by their
// radii) lie apart by more than a hair cannot touch, so the contact search
// is skipped. The hair (0.05 px at 48 per tile) is far above the rounding of
// the boxes, so the answer is the same as without the early out; only the
// many far pieces a query meets (every lift and breakable block, the grid
// cell's neighbours) get cheaper.
inline std::optional<hullcast::Vec> near_separation(const hullcast::Convex& probe, const grid::Box& probe_box,
                                                    const hullcast::Convex& shape, float tile) {
  const float hair = 0.05f * (tile / 48.0f);
  const grid::Box box = grid::bounding_box(shape);
  if (box.min_x - probe_box.max_x > hair || probe_box.min_x - box.max_x > hair ||
      box.min_y - probe_box.max_y > hair || probe_box.min_y - box.max_y > hair) {
    return std::nullopt;
  }
  return separation(probe, shape, tile);
}

}  // namespace zorv_core::level::detail
