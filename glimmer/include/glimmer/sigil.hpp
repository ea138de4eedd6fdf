#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "glimmer/point.hpp"

// The sigil: a rune of two circles, a triangle and three lines through the
// centre, drawn in part by part, with the timing curves that stagger the
// parts and grow its nodes.
namespace glimmer::sigil {

struct Part {
    struct Polygon {
        std::uint32_t radius_milli = 0;  // radius in thousandths of a unit
        std::uint32_t sides = 0;
    };
    struct Path {
        bool closed = false;
        std::span<const Point> vertices;
    };

    std::variant<Polygon, Path> value;

    // Vertex k: a polygon corner (k = sides comes back to the first), or a path
    // vertex with k wrapped around the list, (0, 0) for an empty path.
    Point vertex(std::size_t k) const;
    // The part's polyline at `centre` and `scale`, cut at `progress` of its
    // length; false, with `out` empty, when progress is not above 0.
    bool trace(Point centre, float scale, float progress, std::vector<Point>& out) const;
};

inline constexpr Point TRIANGLE[] = {{0.0f, -0.952f}, {0.881f, 0.5f}, {-0.881f, 0.5f}};
inline constexpr Point UPRIGHT[] = {{0.0f, -1.0f}, {0.0f, 1.0f}};
inline constexpr Point FALLING[] = {{-0.952f, -0.5f}, {0.952f, 0.5f}};
inline constexpr Point RISING[] = {{0.952f, -0.5f}, {-0.952f, 0.5f}};

// The sigil's six parts in drawing order.
inline constexpr std::array<Part, 6> PARTS = {{
    {Part::Polygon{1000, 48}},
    {Part::Polygon{619, 40}},
    {Part::Path{true, TRIANGLE}},
    {Part::Path{false, UPRIGHT}},
    {Part::Path{false, FALLING}},
    {Part::Path{false, RISING}},
}};

// Part `index` draws in while the overall progress runs from index/6 to (index + 1)/6.
float part_progress(float progress, std::size_t index);
// The nodes grow once a sixth of the sigil is drawn.
float node_progress(float progress);
// A node's radius, pulsing gently with time.
float node_radius(float size, float progress, float time);

}  // namespace glimmer::sigil
