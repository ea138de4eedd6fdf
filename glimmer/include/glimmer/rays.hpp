#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "glimmer/point.hpp"

// Two-dimensional line effects: a burst of kite-shaped rays, a flickering
// energy beam and a jagged bolt that redraws itself at a fixed rate. Angle 0
// points to −y and angles grow toward +x (direction (sin a, −cos a)).
namespace glimmer::rays {

struct Ray {
    Point start;
    Point end;
    float width = 0.0f;  // full width at its widest
    float alpha = 0.0f;

    // The kite [start, widest left, end, widest right], widest at three quarters.
    std::array<Point, 4> outline() const;
};

// Ray `index` of a burst of `count` rays lasting `duration`; none outside it.
std::optional<Ray> ray(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float duration);

// A smoothly wandering brightness in [0.75, 1).
float beam_flicker(std::uint32_t seed, float time);
// The beam's half width at t (0..1 along it): full at the start, 0 at the end,
// wobbling by 15 %.
float beam_half(float t, float width, std::uint32_t seed, float time);
// The beam's closed 24-point outline from `from` to a point at `to` (out is
// cleared first).
void beam(Point from, Point to, float width, std::uint32_t seed, float time, std::vector<Point>& out);

inline constexpr std::size_t BOLT_POINTS = 33;
// The bolt's 33-point polyline from `from` to `to`, one shape per 1 / rate seconds.
std::array<Point, BOLT_POINTS> bolt_points(std::uint32_t seed, float time, float rate, Point from, Point to,
                                           float jitter);
// The same into a caller's list (cleared first).
void bolt(std::uint32_t seed, float time, float rate, Point from, Point to, float jitter, std::vector<Point>& out);

}  // namespace glimmer::rays
