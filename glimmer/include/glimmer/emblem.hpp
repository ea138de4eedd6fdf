#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "glimmer/point.hpp"
#include "glimmer/shape.hpp"

// Emblems: stacks of concentric figures (rings, polygons, stars, petals,
// spokes) that draw themselves in as one progress value runs from 0 to 1,
// each figure traced along its outline once the one before is half drawn.
namespace glimmer::emblem {

struct Form {
    struct Ring {};
    struct Polygon {
        std::uint32_t sides = 0;
    };
    struct Star {
        std::uint32_t points = 0;
        float inner = 0.0f;  // inner radius as a fraction of the outer
    };
    struct Petals {
        std::uint32_t count = 0;
        float breadth = 0.0f;  // widest breadth of a petal as a fraction of the radius
    };
    struct Spokes {
        std::uint32_t count = 0;
        float inner = 0.0f;  // where each spoke starts, as a fraction of the radius
    };

    std::variant<Ring, Polygon, Star, Petals, Spokes> value;
};

// The progress of figure `index` of `count` for an overall progress.
float layer_progress(float progress, std::size_t index, std::size_t count);

namespace detail {
// Line `line` of a form in unit space into `out` (cleared first); false when
// the form has no such line. Sets `loop` for lines that close on themselves.
bool unit_line(const Form& form, std::size_t line, std::vector<Point>& out, bool& loop);
}  // namespace detail

struct Figure {
    Form form;
    float radius = 0.0f;  // in emblem units
    float angle = 0.0f;
    float width = 0.0f;  // full line width in emblem units

    // Each of the figure's lines in unit space, drawn in as far as `progress`
    // says, passed to handler(std::span<const Point>, bool closed).
    template <typename Handler>
    void lines(float progress, Handler&& handler) const {
        std::vector<Point> unit;
        std::vector<Point> traced;
        lines(progress, handler, unit, traced);
    }

    template <typename Handler>
    void lines(float progress, Handler&& handler, std::vector<Point>& unit, std::vector<Point>& traced) const {
        bool loop = false;
        for (std::size_t line = 0; detail::unit_line(form, line, unit, loop); ++line) {
            if (progress >= 1.0f) {
                handler(std::span<const Point>(unit), loop);
            } else if (shape::trace(unit, loop, progress, traced)) {
                handler(std::span<const Point>(traced), false);
            }
        }
    }
};

struct Emblem {
    std::span<const Figure> figures;  // drawing order, and the order they appear in

    // For every figure that has begun, calls line(std::span<const Point>
    // points, bool closed, float half_width) once per line, in the caller's
    // coordinates. The points are valid only during the call.
    template <typename LineFunction>
    void centre_lines(Point centre, float scale, float progress, LineFunction&& line) const {
        const float p = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
        std::vector<Point> unit;
        std::vector<Point> traced;
        std::vector<Point> placed;
        const std::size_t n = figures.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Figure& figure = figures[i];
            const float m = layer_progress(p, i, n);
            if (m <= 0.0f) continue;
            const float r = figure.radius * scale;
            const float h = figure.width * scale * 0.5f;
            const float c = std::cos(figure.angle);
            const float s = std::sin(figure.angle);
            figure.lines(
                m,
                [&](std::span<const Point> points, bool closed) {
                    placed.clear();
                    for (const Point q : points) {
                        placed.push_back({centre.x + r * (q.x * c - q.y * s), centre.y + r * (q.x * s + q.y * c)});
                    }
                    line(std::span<const Point>(placed), closed, h);
                },
                unit, traced);
        }
    }
};

}  // namespace glimmer::emblem
