#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "glimmer/point.hpp"

// Small things that move in simple, repeatable ways around a centre: specks
// on an orbit, on a spiral or scattered in a disc, turning spiral arms, a
// polyline rippled by wind, and a trail's half width by age. Offsets are in
// units of the effect's radius; (sin φ, −cos φ) starts at the top.
namespace glimmer::motion {

struct Speck {
    Point offset;
    float size = 0.0f;
    float angle = 0.0f;
    float alpha = 0.0f;
};

// (width × 0.5) × clamp(age, 0, 1)^0.6.
float trail_half(float age, float width);
Speck orbit(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float speed);
Speck spiral(std::uint32_t seed, std::uint32_t index, std::uint32_t count, float time, float period, float turns,
             bool inward);
Speck scatter(std::uint32_t seed, std::uint32_t index, float time);
// One spiral arm of 24 points from radius `inner` out to radius 1.
std::array<Point, 24> swirl(std::uint32_t index, std::uint32_t count, float time, float inner, float turns,
                            float speed);
// The polyline (thinned to at most 64 points) rippled sideways by a sine wave
// that fades out at both ends; `out` is cleared first.
void wind(std::span<const Point> points, float strength, float frequency, float phase, std::vector<Point>& out);

}  // namespace glimmer::motion
