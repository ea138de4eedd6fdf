#pragma once

#include <optional>

#include "hullcast/convex.hpp"

// What counts as a contact with a level's shapes, and which way a contact
// faces. Shared by the level's queries, its body mover and its stage.
namespace zorv_core::level {

// The shortest push-out that counts as a contact at a tile size: 0.0001 of
// a unit at 48 units per tile, scaled with the tile.
float contact_epsilon(float tile);

// Whether the push-out vector p is a contact at that tile size:
// |p|^2 > epsilon^2, strictly.
bool is_contact(hullcast::Vec p, float tile);

// The push-out vector of `a` out of `b` when it counts as a contact at the
// tile size T, else none.
std::optional<hullcast::Vec> separation(const hullcast::Convex& a, const hullcast::Convex& b,
                                        float tile);

// A contact's unit normal points out of the touched surface towards the
// body. Ground and ceiling are steeper than 0.7 either way (the tile set's
// 45-degree slopes, at -0.7071, count as ground); anything between is wall.
inline constexpr float STEEP_NORMAL = 0.7f;
constexpr bool is_ground(hullcast::Vec normal) { return normal.y < -STEEP_NORMAL; }
constexpr bool is_ceiling(hullcast::Vec normal) { return normal.y > STEEP_NORMAL; }

}  // namespace zorv_core::level
