#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "glimmer/point.hpp"

// Circular arcs in a plane — dashed, partly drawn, tapered — turned into
// centre lines, the width profile along a line, and two ring timings. Angles
// are radians; angle 0 lies at (0, −radius) and angles grow toward +x.
namespace glimmer::arc {

// The width profile along a line (one byte).
class Taper {
public:
    enum Kind : std::uint8_t { None = 0, Sine = 1, Fade = 2 };

    constexpr Taper(Kind kind = None) : kind_(kind) {}  // NOLINT: a Taper is its kind
    constexpr Kind kind() const { return kind_; }
    // Width factor at t (0 at a line's start, 1 at its end).
    float factor(float t) const;
    friend constexpr bool operator==(Taper a, Taper b) = default;

private:
    Kind kind_;
};
static_assert(sizeof(Taper) == 1);

struct Wave {
    float radius_scale = 0.0f;
    float width_scale = 0.0f;
    float strength = 0.0f;
};

struct DashSpans {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float step = 0.0f;
    float start = 0.0f;
    float length = 0.0f;
};

// One dash's centre line: `points` points at angles fma(span, j / steps, a).
struct DashLine {
    float radius = 0.0f;
    float a = 0.0f;
    float span = 0.0f;
    std::uint32_t steps = 0;
    std::uint32_t points = 0;
    bool closed = false;

    Point point(std::uint32_t j) const;
};

struct Arc {
    float radius = 0.0f;
    float width = 0.0f;
    float start = 0.0f;
    float sweep = 0.0f;
    std::uint32_t dashes = 0;  // 0 counts as 1
    float progress = 0.0f;     // drawn part of each dash slot; above 1 counts as 1
    Taper taper;

    // Whether the arc makes any line at all.
    bool draws() const;
    std::uint32_t dash_count() const { return dashes == 0 ? 1 : dashes; }
    // The line of dash i (i < dash_count()); meaningful only when draws().
    DashLine line(std::uint32_t i) const;
    DashSpans dash_spans() const;

    // Calls visitor(std::span<const Point> points, bool closed) once per dash.
    // The points are valid during the call only; one buffer serves every dash.
    template <typename Visitor>
    void centre_lines(Visitor&& visitor, std::vector<Point>& buffer) const {
        if (!draws()) return;
        const std::uint32_t count = dash_count();
        for (std::uint32_t i = 0; i < count; ++i) {
            const DashLine l = line(i);
            buffer.clear();
            for (std::uint32_t j = 0; j < l.points; ++j) buffer.push_back(l.point(j));
            visitor(std::span<const Point>(buffer), l.closed);
        }
    }
    template <typename Visitor>
    void centre_lines(Visitor&& visitor) const {
        std::vector<Point> buffer;
        centre_lines(visitor, buffer);
    }
};

// Ring `index` of `count` rings travelling from the centre to the rim once per
// period (inward when reversed).
Wave ripple(std::uint32_t index, std::uint32_t count, float time, float period, bool reverse);

// One ring expanding and fading over `duration`; none outside it.
std::optional<Wave> shockwave(float time, float duration);

}  // namespace glimmer::arc
