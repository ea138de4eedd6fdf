// Frame cost of the canvas: a busy frame of 500, 2,000 and 4,000 mixed fills
// and strokes (a) recorded and tessellated on the CPU only, (b) end to end
// on the software renderer at 1280×720 with glFinish, (c) the same shapes
// drawn with Cairo's image surface as the baseline, (d) the floor under (b):
// its triangles in one draw call. The canvas benchmarks report the heap
// allocations of a warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "scalars/testing/alloc_count.hpp"
#include "scalars/consts.hpp"
#include "vellum/canvas.hpp"
#include "vellum/renderer/void.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/one_draw.hpp"
#include "vellum_dev/shapes.hpp"

#if VELLUM_BENCH_CAIRO
#include <cairo.h>
#endif

namespace {

namespace f64 = scalars::consts::f64;  // Cairo works in double

using vellum::color::Color;
using vellum_dev::Shape;
using Kind = vellum_dev::Shape::Kind;

// Both sizes come from the shared shape constants, so the canvases, the Cairo surface and the
// generated shapes all agree on one surface size.
constexpr std::uint32_t WIDTH = vellum_dev::SHAPES_WIDTH;
constexpr std::uint32_t HEIGHT = vellum_dev::SHAPES_HEIGHT;

// The scope's count covers everything allocated since it was built; kAvgIterations divides that
// total by the number of iterations, so 300 allocations over 100 frames reports 3 per frame.
void report(benchmark::State& state, const scalars::testing::alloc_count::Scope& allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    state.counters["shapes"] = static_cast<double>(state.range(0));
}

// Flushing into the Void renderer hands the frame to no GPU, so the timed work is the canvas's own
// recording and tessellation.
void BM_RecordAndTessellate(benchmark::State& state) {
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    auto canvas = vellum::Canvas<vellum::renderer::void_::Void>::create(vellum::renderer::void_::Void{});
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    // One path outlives every frame and is lent to each draw_shapes call, so its storage can be
    // reused rather than built again per frame.
    vellum::path::Path scratch;
    auto frame = [&] {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        vellum_dev::draw_shapes(*canvas, shapes, scratch);
        // The vertices are read before flush so the tessellation counts as used and cannot be
        // dropped as dead work.
        benchmark::DoNotOptimize(canvas->verts().data());
        (void)canvas->flush();
    };
    // Warm: the driver compiles what the first frames use (its compiler
    // allocates).
    for (int i = 0; i < 5; ++i) frame();
    // Built after the warm frames, so only the timed frames' allocations are counted.
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) frame();
    report(state, allocations);
}
// Each Arg becomes state.range(0), the number of shapes make_shapes generates.
BENCHMARK(BM_RecordAndTessellate)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A WIDTH × HEIGHT canvas on the shared headless context; without one the
// benchmark is skipped with the reason.
std::optional<vellum::GlCanvas> software_gl_canvas(benchmark::State& state) {
    // The same context serves every GL benchmark; when it cannot be opened, each of them is
    // skipped rather than failing the run.
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return std::nullopt;
    }
    auto canvas = (*gl)->canvas(WIDTH, HEIGHT);
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return std::nullopt;
    }
    return std::move(*canvas);
}

// Same frame as the CPU benchmark, but flush now issues real GL work on the software renderer.
void BM_EndToEndSoftwareGl(benchmark::State& state) {
    auto canvas = software_gl_canvas(state);
    if (!canvas) return;
    // The Finish pointer is looked up once; when it is null, frames are timed without waiting for
    // the renderer.
    const auto finish = canvas->renderer().gl().Finish;
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    vellum::path::Path scratch;
    auto frame = [&] {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        vellum_dev::draw_shapes(*canvas, shapes, scratch);
        (void)canvas->flush();
        // Waiting here charges the renderer's rasterising to this frame rather than letting it
        // spill into the next one.
        if (finish) finish();
    };
    // Warm: the driver compiles what the first frames use (its compiler
    // allocates).
    for (int i = 0; i < 5; ++i) frame();
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) frame();
    report(state, allocations);
}
// Real time is reported because the time spent blocked in Finish would barely show up as this
// thread's CPU time.
BENCHMARK(BM_EndToEndSoftwareGl)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// (d) The floor under (b): the same frame's triangles in one draw call.
void BM_FrameTrianglesInOneDrawSoftwareGl(benchmark::State& state) {
    auto canvas = software_gl_canvas(state);
    if (!canvas) return;
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    vellum::path::Path scratch;
    // Recorded once, outside the timed loop and without a clear_rect; draw clears to white itself,
    // and take spends this recording.
    vellum_dev::draw_shapes(*canvas, shapes, scratch);
    auto floor = vellum_dev::OneDrawFrame::take(*canvas);
    if (!floor) {
        state.SkipWithError(floor.error().c_str());
        return;
    }
    // Each iteration only clears, uploads and draws the same triangles, waiting for the renderer
    // inside draw.
    for (auto _ : state) (*floor)->draw();
    // triangles is the index count divided by three.
    state.counters["triangles"] = static_cast<double>((*floor)->triangles());
    state.counters["shapes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameTrianglesInOneDrawSoftwareGl)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#if VELLUM_BENCH_CAIRO
void set_source(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Four quarter arcs, clockwise from the top-right corner in Cairo's y-down angles; for x=0, y=0,
// w=20, h=10, r=5 the first arc runs from (15,0) to (20,5). The new sub-path keeps Cairo from
// drawing a line in from the current point.
void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -f64::PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, f64::PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, f64::PI / 2, f64::PI);
    cairo_arc(cr, x + r, y + r, r, f64::PI, 3 * f64::PI / 2);
    cairo_close_path(cr);
}

void draw_cairo(cairo_t* cr, const std::vector<Shape>& shapes) {
    // Indexed by the numeric value of Shape's cap and join, so those enums must list Butt, Round,
    // Square and Miter, Round, Bevel in this order.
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
                // The radius is 6, or half the shorter side if that is less: w=40, h=8 gives 4.
                rounded(cr, s.x, s.y, s.w, s.h, std::min(6.0f, std::min(s.w, s.h) * 0.5f));
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Circle:
                // The centre is (x+w, y+w) and the radius w/2: x=100, w=10 gives centre 110 and
                // radius 5.
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, 2 * f64::PI);
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Star:
                // Each vertex steps 4π/5 (144°) round a circle of radius w from the top, visiting
                // every second point of a pentagon to make a five-pointed star; the nonzero
                // winding rule also fills its inner pentagon.
                for (int k = 0; k < 5; ++k) {
                    const double a = -f64::PI / 2 + k * 4 * f64::PI / 5;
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
                // The four polyline points are offsets in pts[0..7], taken as pairs from (x, y).
                cairo_move_to(cr, s.x + s.pts[0], s.y + s.pts[1]);
                for (int k = 1; k < 4; ++k) cairo_line_to(cr, s.x + s.pts[2 * k], s.y + s.pts[2 * k + 1]);
                cairo_set_line_width(cr, s.width);
                cairo_set_line_cap(cr, caps[static_cast<int>(s.cap)]);
                cairo_set_line_join(cr, joins[static_cast<int>(s.join)]);
                set_source(cr, s.color);
                cairo_stroke(cr);
                break;
            case Kind::Ring:
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, 2 * f64::PI);
                cairo_set_line_width(cr, 2.0);
                set_source(cr, s.color);
                cairo_stroke(cr);
                break;
            case Kind::GradientRect: {
                // The gradient runs from the top-left to the bottom-right corner; the pattern can
                // be destroyed after the fill because the context keeps its own reference while it
                // is the source.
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
                // An open arc from 0 to 3.5 radians, stroked with round caps.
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
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    // The surface and context are made once; each iteration paints the surface white in place of
    // the canvas's clear_rect.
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
BENCHMARK(BM_CairoImageSurface)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

// Defines main, which runs every benchmark registered above with the library's command-line
// options.
BENCHMARK_MAIN();
