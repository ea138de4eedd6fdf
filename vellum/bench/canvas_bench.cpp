// Frame cost of the canvas: a frame of 2,000 mixed fills and strokes
// (a) recorded and tessellated on the CPU only, (b) end to end on the
// software renderer at 1280×720 with glFinish, (c) the same shapes drawn with
// Cairo's image surface as the baseline.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scalars/consts.hpp"
#include "vellum/canvas.hpp"
#include "vellum/renderer/void.hpp"
#include "vellum_dev/headless.hpp"

#if VELLUM_BENCH_CAIRO
#include <cairo.h>
#endif

namespace {

using scalars::consts::f32::FRAC_PI_2;
namespace f64 = scalars::consts::f64;  // for Cairo, which works in double

using vellum::color::Color;
using vellum::paint::Paint;
using vellum::path::Path;

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 720;
constexpr int SHAPES = 2000;

enum class Kind { Rect, RoundRect, Circle, Star, Polyline, Ring, GradientRect, Arc };

struct Shape {
    Kind kind;
    float x, y, w, h;
    float width;  // stroke width
    Color color;
    Color color2;
    std::array<float, 8> pts;
    vellum::LineCap cap;
    vellum::LineJoin join;
};

// A fixed pseudo-random frame, the same for every run and every back end.
std::vector<Shape> make_frame() {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < SHAPES; ++i) {
        Shape s{};
        s.kind = static_cast<Kind>(i % 8);
        s.x = next() * (WIDTH - 100.0f);
        s.y = next() * (HEIGHT - 100.0f);
        s.w = 10.0f + next() * 70.0f;
        s.h = 10.0f + next() * 70.0f;
        s.width = 1.0f + next() * 7.0f;
        s.color = Color{next(), next(), next(), 0.8f};
        s.color2 = Color{next(), next(), next(), 0.8f};
        for (auto& p : s.pts) p = next() * 80.0f;
        s.cap = static_cast<vellum::LineCap>(i % 3);
        s.join = static_cast<vellum::LineJoin>((i / 3) % 3);
        shapes.push_back(s);
    }
    return shapes;
}

template <class Canvas>
void draw_vellum(Canvas& canvas, const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes) {
        Path p;
        switch (s.kind) {
            case Kind::Rect:
                p.rect(s.x, s.y, s.w, s.h);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Kind::RoundRect:
                p.rounded_rect(s.x, s.y, s.w, s.h, 6.0f);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Kind::Circle:
                p.circle(s.x + s.w, s.y + s.w, s.w * 0.5f);
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Kind::Star:
                for (int k = 0; k < 5; ++k) {
                    const float a = -FRAC_PI_2 + static_cast<float>(k) * 2.5132742f;
                    const float x = s.x + s.w + s.w * std::cos(a);
                    const float y = s.y + s.w + s.w * std::sin(a);
                    if (k == 0) p.move_to(x, y); else p.line_to(x, y);
                }
                p.close();
                canvas.fill_path(p, Paint::color(s.color));
                break;
            case Kind::Polyline: {
                p.move_to(s.x + s.pts[0], s.y + s.pts[1]);
                for (int k = 1; k < 4; ++k) p.line_to(s.x + s.pts[2 * k], s.y + s.pts[2 * k + 1]);
                vellum::StrokeSettings st = vellum::StrokeSettings::width(s.width);
                st.line_cap_start = st.line_cap_end = s.cap;
                st.line_join = s.join;
                canvas.stroke_path(p, Paint::color(s.color), st);
                break;
            }
            case Kind::Ring:
                p.circle(s.x + s.w, s.y + s.w, s.w * 0.5f);
                canvas.stroke_path(p, Paint::color(s.color), vellum::StrokeSettings::width(2.0f));
                break;
            case Kind::GradientRect:
                p.rounded_rect(s.x, s.y, s.w, s.h, 4.0f);
                canvas.fill_path(p, Paint::linear_gradient({s.x, s.y}, {s.x + s.w, s.y + s.h}, s.color, s.color2));
                break;
            case Kind::Arc: {
                p.arc(s.x + s.w, s.y + s.w, s.w * 0.5f, 0.0f, 3.5f);
                vellum::StrokeSettings st = vellum::StrokeSettings::width(s.width);
                st.line_cap_start = st.line_cap_end = vellum::LineCap::Round;
                canvas.stroke_path(p, Paint::color(s.color), st);
                break;
            }
        }
    }
}

void BM_RecordAndTessellate(benchmark::State& state) {
    const auto shapes = make_frame();
    auto canvas = vellum::Canvas<vellum::renderer::void_::Void>::create(vellum::renderer::void_::Void{});
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    for (auto _ : state) {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        draw_vellum(*canvas, shapes);
        benchmark::DoNotOptimize(canvas->verts().data());
        (void)canvas->flush();
    }
    state.counters["shapes"] = SHAPES;
}
BENCHMARK(BM_RecordAndTessellate)->Unit(benchmark::kMillisecond);

void BM_EndToEndSoftwareGl(benchmark::State& state) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return;
    }
    auto canvas = (*gl)->canvas(WIDTH, HEIGHT);
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    const auto finish = canvas->renderer().gl().Finish;
    const auto shapes = make_frame();
    for (auto _ : state) {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        draw_vellum(*canvas, shapes);
        (void)canvas->flush();
        if (finish) finish();
    }
}
BENCHMARK(BM_EndToEndSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

#if VELLUM_BENCH_CAIRO
void set_source(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -f64::FRAC_PI_2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, f64::FRAC_PI_2);
    cairo_arc(cr, x + r, y + h - r, r, f64::FRAC_PI_2, f64::PI);
    cairo_arc(cr, x + r, y + r, r, f64::PI, 3 * f64::FRAC_PI_2);
    cairo_close_path(cr);
}

void draw_cairo(cairo_t* cr, const std::vector<Shape>& shapes) {
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    for (const Shape& s : shapes) {
        cairo_new_path(cr);
        switch (s.kind) {
            case Kind::Rect:
                cairo_rectangle(cr, s.x, s.y, s.w, s.h);
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::RoundRect:
                rounded(cr, s.x, s.y, s.w, s.h, std::min(6.0f, std::min(s.w, s.h) * 0.5f));
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Circle:
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, f64::TAU);
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Star:
                for (int k = 0; k < 5; ++k) {
                    const double a = -f64::FRAC_PI_2 + k * 4 * f64::PI / 5;
                    const double x = s.x + s.w + s.w * std::cos(a);
                    const double y = s.y + s.w + s.w * std::sin(a);
                    if (k == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Polyline:
                cairo_move_to(cr, s.x + s.pts[0], s.y + s.pts[1]);
                for (int k = 1; k < 4; ++k) cairo_line_to(cr, s.x + s.pts[2 * k], s.y + s.pts[2 * k + 1]);
                cairo_set_line_width(cr, s.width);
                cairo_set_line_cap(cr, caps[static_cast<int>(s.cap)]);
                cairo_set_line_join(cr, joins[static_cast<int>(s.join)]);
                set_source(cr, s.color);
                cairo_stroke(cr);
                break;
            case Kind::Ring:
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, f64::TAU);
                cairo_set_line_width(cr, 2.0);
                set_source(cr, s.color);
                cairo_stroke(cr);
                break;
            case Kind::GradientRect: {
                rounded(cr, s.x, s.y, s.w, s.h, std::min(4.0f, std::min(s.w, s.h) * 0.5f));
                cairo_pattern_t* g = cairo_pattern_create_linear(s.x, s.y, s.x + s.w, s.y + s.h);
                cairo_pattern_add_color_stop_rgba(g, 0, s.color.r, s.color.g, s.color.b, s.color.a);
                cairo_pattern_add_color_stop_rgba(g, 1, s.color2.r, s.color2.g, s.color2.b, s.color2.a);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                break;
            }
            case Kind::Arc:
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, 3.5);
                cairo_set_line_width(cr, s.width);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                set_source(cr, s.color);
                cairo_stroke(cr);
                break;
        }
    }
}

void BM_CairoImageSurface(benchmark::State& state) {
    const auto shapes = make_frame();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        draw_cairo(cr, shapes);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoImageSurface)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
