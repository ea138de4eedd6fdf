#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scalars/consts.hpp"
#include "vellum/color.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "vellum/stroke.hpp"

namespace vellum_dev {

// A busy frame of mixed fills and strokes, the same for every run and every
// back end: rectangles, rounded rectangles, circles, self-crossing stars,
// polylines with every cap and join, rings, gradient rectangles and round-
// capped arcs, in translucent colours. The benchmarks time it; the picture
// tool draws it so that a person (or a comparison) can check the pixels.
struct Shape {
    enum class Kind : std::uint8_t { Rect, RoundRect, Circle, Star, Polyline, Ring, GradientRect, Arc };
    Kind kind;
    float x, y, w, h;
    float width;  // stroke width
    vellum::color::Color color;
    vellum::color::Color color2;
    std::array<float, 8> pts;
    vellum::LineCap cap;
    vellum::LineJoin join;
};

inline constexpr std::uint32_t SHAPES_WIDTH = 1280;
inline constexpr std::uint32_t SHAPES_HEIGHT = 720;

// `count` shapes spread over a SHAPES_WIDTH × SHAPES_HEIGHT frame; a smaller
// count gives the first shapes of a larger one.
std::vector<Shape> make_shapes(int count);

// Records the shapes into a canvas, building each path in `scratch`.
template <class Canvas>
void draw_shapes(Canvas& canvas, const std::vector<Shape>& shapes, vellum::path::Path& scratch) {
    using vellum::paint::Paint;
    for (const Shape& s : shapes) {
        vellum::path::Path& p = scratch;
        p.clear();
        switch (s.kind) {
            case Shape::Kind::Rect:
                p.rect(s.x, s.y, s.w, s.h);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Shape::Kind::RoundRect:
                p.rounded_rect(s.x, s.y, s.w, s.h, 6.0f);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Shape::Kind::Circle:
                p.circle(s.x + s.w, s.y + s.w, s.w * 0.5f);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Shape::Kind::Star:
                for (int k = 0; k < 5; ++k) {
                    const float a = -scalars::consts::f32::FRAC_PI_2 + static_cast<float>(k) * 2.5132742f;
                    const float x = s.x + s.w + s.w * std::cos(a);
                    const float y = s.y + s.w + s.w * std::sin(a);
                    if (k == 0) {
                        p.move_to(x, y);
                    } else {
                        p.line_to(x, y);
                    }
                }
                p.close();
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Shape::Kind::Polyline: {
                p.move_to(s.x + s.pts[0], s.y + s.pts[1]);
                for (int k = 1; k < 4; ++k) p.line_to(s.x + s.pts[2 * k], s.y + s.pts[2 * k + 1]);
                vellum::StrokeSettings st = vellum::StrokeSettings::width(s.width);
                st.line_cap_start = st.line_cap_end = s.cap;
                st.line_join = s.join;
                canvas.stroke_path(p, Paint::color(s.color), st);
                break;
            }
            case Shape::Kind::Ring:
                p.circle(s.x + s.w, s.y + s.w, s.w * 0.5f);
                canvas.stroke_path(p, Paint::color(s.color), vellum::StrokeSettings::width(2.0f));
                break;
            case Shape::Kind::GradientRect:
                p.rounded_rect(s.x, s.y, s.w, s.h, 4.0f);
                canvas.fill_path(p, Paint::linear_gradient({s.x, s.y}, {s.x + s.w, s.y + s.h}, s.color, s.color2));
                break;
            case Shape::Kind::Arc: {
                p.arc(s.x + s.w, s.y + s.w, s.w * 0.5f, 0.0f, 3.5f);
                vellum::StrokeSettings st = vellum::StrokeSettings::width(s.width);
                st.line_cap_start = st.line_cap_end = vellum::LineCap::Round;
                canvas.stroke_path(p, Paint::color(s.color), st);
                break;
            }
        }
    }
}

}  // namespace vellum_dev
