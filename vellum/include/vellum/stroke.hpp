#pragma once

#include <cstdint>

namespace vellum {

enum class LineCap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };

// How a path is stroked. The usual record: miter limit 10, both caps Butt,
// join Miter, stencil strokes on.
struct StrokeSettings {
    float miter_limit = 10.0f;
    float line_width = 1.0f;           // user units, scaled by the transform
    LineCap line_cap_start = LineCap::Butt;
    LineCap line_cap_end = LineCap::Butt;
    LineJoin line_join = LineJoin::Miter;
    // Draw through the stencil so overlapping parts are covered once.
    bool stencil_strokes = true;

    static StrokeSettings width(float w) {
        StrokeSettings s;
        s.line_width = w;
        return s;
    }
};

}  // namespace vellum
