// Frame cost of the canvas: a busy frame of 500, 2,000 and 4,000 mixed fills
// and strokes (a) recorded and tessellated on the CPU only, (b) end to end
// on the software renderer at 1280×720 with glFinish, (c) the same shapes
// drawn with Cairo's image surface as the baseline, (d) the floor under (b):
// its triangles in one draw call. The canvas benchmarks report the heap
// allocations of a warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scalars/testing/alloc_count.hpp"
#include "scalars/consts.hpp"
#include "vellum/canvas.hpp"
#include "vellum/renderer/opengl/draw_list.hpp"
#include "vellum/renderer/void.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/shapes.hpp"

#if VELLUM_BENCH_CAIRO
#include <cairo.h>
#endif

namespace {

namespace f64 = scalars::consts::f64;  // Cairo works in double

using vellum::color::Color;
using vellum_dev::Shape;
using Kind = vellum_dev::Shape::Kind;

constexpr std::uint32_t WIDTH = vellum_dev::SHAPES_WIDTH;
constexpr std::uint32_t HEIGHT = vellum_dev::SHAPES_HEIGHT;

void report(benchmark::State& state, const scalars::testing::alloc_count::Scope& allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    state.counters["shapes"] = static_cast<double>(state.range(0));
}

void BM_RecordAndTessellate(benchmark::State& state) {
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    auto canvas = vellum::Canvas<vellum::renderer::void_::Void>::create(vellum::renderer::void_::Void{});
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    vellum::path::Path scratch;
    auto frame = [&] {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        vellum_dev::draw_shapes(*canvas, shapes, scratch);
        benchmark::DoNotOptimize(canvas->verts().data());
        (void)canvas->flush();
    };
    // Warm: the driver compiles what the first frames use (its compiler
    // allocates).
    for (int i = 0; i < 5; ++i) frame();
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) frame();
    report(state, allocations);
}
BENCHMARK(BM_RecordAndTessellate)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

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
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    vellum::path::Path scratch;
    auto frame = [&] {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
        vellum_dev::draw_shapes(*canvas, shapes, scratch);
        (void)canvas->flush();
        if (finish) finish();
    };
    // Warm: the driver compiles what the first frames use (its compiler
    // allocates).
    for (int i = 0; i < 5; ++i) frame();
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) frame();
    report(state, allocations);
}
BENCHMARK(BM_EndToEndSoftwareGl)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// (d) The floor under (b): the same frame's triangles, every pass's as the
// renderer lays them out, uploaded and drawn in a single call with one
// program that shades like the plain-colour one (colour times stroke mask),
// no stencil and no state change. What (b) costs above this is its draw
// calls, passes and state; this part is the software renderer's cost per
// triangle and per pixel, which no way of issuing these triangles removes.
// The stencil passes' vertices carry no colour, so they blend to nothing,
// but they are shaded and blended like the rest.
constexpr const char* FLOOR_VERTEX = R"(
uniform vec2 viewSize;
attribute vec2 vertex;
attribute vec2 tcoord;
attribute vec4 colour;
attribute float strokeMultiplier;
varying vec2 ftcoord;
varying vec4 fcolour;
varying float fstrokeMult;
void main(void) {
    ftcoord = tcoord;
    fcolour = colour;
    fstrokeMult = strokeMultiplier;
    gl_Position = vec4(2.0 * vertex.x / viewSize.x - 1.0, 1.0 - 2.0 * vertex.y / viewSize.y, 0.0, 1.0);
}
)";
constexpr const char* FLOOR_FRAGMENT = R"(
varying vec2 ftcoord;
varying vec4 fcolour;
varying float fstrokeMult;
void main(void) {
    float mask = min(1.0, (1.0 - abs(ftcoord.x * 2.0 - 1.0)) * fstrokeMult) * min(1.0, ftcoord.y);
    gl_FragColor = fcolour * mask;
}
)";

GLuint floor_program(const vellum::renderer::opengl::Gl& gl) {
    auto stage = [&gl](GLenum type, const char* source) {
        const GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        return shader;
    };
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, stage(GL_VERTEX_SHADER, FLOOR_VERTEX));
    gl.AttachShader(program, stage(GL_FRAGMENT_SHADER, FLOOR_FRAGMENT));
    const char* attributes[] = {"vertex", "tcoord", "colour", "strokeMultiplier"};
    for (GLuint i = 0; i < 4; ++i) gl.BindAttribLocation(program, i, attributes[i]);
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

void BM_FrameTrianglesInOneDrawSoftwareGl(benchmark::State& state) {
    using vellum::renderer::opengl::draw_list::DrawList;
    using vellum::renderer::opengl::draw_list::StreamVertex;
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return;
    }
    auto canvas = (*gl)->canvas(WIDTH, HEIGHT);  // binds its offscreen target
    if (!canvas) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::white());
    (void)canvas->flush();
    const auto& g = canvas->renderer().gl();
    const GLuint program = floor_program(g);
    if (program == 0) {
        state.SkipWithError("the floor's program does not link");
        return;
    }

    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
    auto recorder = vellum::Canvas<vellum::renderer::void_::Void>::create(vellum::renderer::void_::Void{});
    recorder->set_size(WIDTH, HEIGHT, 1.0f);
    vellum::path::Path scratch;
    vellum_dev::draw_shapes(*recorder, shapes, scratch);
    DrawList list;
    list.build(recorder->frame(), true);

    GLuint buffers[2] = {};
    g.GenBuffers(2, buffers);
    g.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.stream().size_bytes()), nullptr, GL_STREAM_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size_bytes()), nullptr,
                 GL_STREAM_DRAW);
    g.UseProgram(program);
    const GLfloat view[2] = {static_cast<GLfloat>(WIDTH), static_cast<GLfloat>(HEIGHT)};
    g.Uniform2fv(g.GetUniformLocation(program, "viewSize"), 1, view);
    constexpr std::pair<GLint, std::size_t> ATTRIBUTES[] = {{2, 0}, {2, 2}, {4, 4}, {1, 8}};
    for (GLuint i = 0; i < 4; ++i) {
        g.EnableVertexAttribArray(i);
        g.VertexAttribPointer(i, ATTRIBUTES[i].first, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                              reinterpret_cast<const void*>(ATTRIBUTES[i].second * sizeof(float)));
    }
    g.Viewport(0, 0, WIDTH, HEIGHT);
    g.Enable(GL_BLEND);
    g.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.Disable(GL_STENCIL_TEST);
    g.Disable(GL_SCISSOR_TEST);
    g.Disable(GL_CULL_FACE);
    const auto count = static_cast<GLsizei>(list.indices().size());
    for (auto _ : state) {
        g.ClearColor(1, 1, 1, 1);
        g.Clear(GL_COLOR_BUFFER_BIT);
        g.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.stream().size_bytes()),
                        list.stream().data());
        g.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.indices().size_bytes()),
                        list.indices().data());
        g.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        g.Finish();
    }
    for (GLuint i = 0; i < 4; ++i) g.DisableVertexAttribArray(i);
    g.BindBuffer(GL_ARRAY_BUFFER, 0);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    g.DeleteBuffers(2, buffers);
    g.UseProgram(0);
    g.DeleteProgram(program);
    state.counters["triangles"] = static_cast<double>(count / 3);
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

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -f64::PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, f64::PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, f64::PI / 2, f64::PI);
    cairo_arc(cr, x + r, y + r, r, f64::PI, 3 * f64::PI / 2);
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
                cairo_arc(cr, s.x + s.w, s.y + s.w, s.w * 0.5, 0, 2 * f64::PI);
                set_source(cr, s.color);
                cairo_fill(cr);
                break;
            case Kind::Star:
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
    const auto shapes = vellum_dev::make_shapes(static_cast<int>(state.range(0)));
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

BENCHMARK_MAIN();
