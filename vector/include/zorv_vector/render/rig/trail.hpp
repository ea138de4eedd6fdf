#pragma once

#include <optional>
#include <vector>

#include "vellum/paint.hpp"

namespace zorv_vector::render {
// The same alias as in render.hpp, repeated so this record stays a light include.
using Point = vellum::paint::Point2;
}  // namespace zorv_vector::render

// What a fighter's secondary motion hands to the ribbon drawing: where the
// fighter has just been, and the jump it is showing as a warp streak.
namespace zorv_vector::render::rig::motion {

// A jump of the fighter across the screen, shown as a bowed streak from
// `from` to `to` while it ages (seconds since the jump).
struct Warp {
    Point from;
    Point to;
    float age = 0.0f;

    friend bool operator==(const Warp&, const Warp&) = default;
};

// One fighter's trail: the stored trail points oldest first followed by the
// fighter's current point (13 in all for a tracked fighter, none for a fighter
// without a record), and the warp while one is shown.
struct Trail {
    std::vector<Point> points;
    std::optional<Warp> warp;

    friend bool operator==(const Trail&, const Trail&) = default;
};

}  // namespace zorv_vector::render::rig::motion
