#pragma once

#include <optional>

#include "hullcast/convex.hpp"

namespace zorv_core::level {

// One collision piece of a level: a static tile piece, a lift or a
// breakable block. The level queries treat them all alike.
struct Piece {
  // The y of the top surface, present only for a one-way platform piece.
  std::optional<float> platform_top;
  // The shape in world units; its radius is 0 for every piece of a level.
  hullcast::Convex shape;

  // A piece without a platform top is solid from every side.
  bool is_solid() const { return !platform_top.has_value(); }
};

}  // namespace zorv_core::level
