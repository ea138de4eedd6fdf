// Real rendering on Mesa's software renderer without a display (SDL's
// offscreen driver): the test scene, the canvas's pictures against their
// reference copies, render-target failures and the blur.
// The first draws of each program variant are compiled by the software
// renderer's JIT, which makes the scene tests take about a second each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vellum_dev/headless.hpp"
#include "vellum_dev/pictures.hpp"
#include "vellum_dev/scene.hpp"

namespace {

using vellum::color::Color;
using vellum::image::ImageFlags;
using vellum::image::ImageFormat;
using vellum::paint::Paint;
using vellum::path::Path;
using vellum::renderer::RenderTarget;

#define NEED_GL(gl)                                                                                  \
    auto gl = vellum_dev::HeadlessGl::shared();                                                     \
    if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error()

std::array<int, 4> pixel(const vellum::image::Rgba8Image& shot, std::size_t x, std::size_t y) {
    const std::uint8_t* p = shot.pixels.data() + (y * shot.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expect_scene(vellum::GlCanvas& canvas, const std::string& png) {
    auto probes = vellum_dev::record_scene(canvas);
    ASSERT_TRUE(probes) << probes.error();
    auto flushed = canvas.flush();
    ASSERT_TRUE(flushed) << flushed.error().diagnostic();
    auto shot = canvas.screenshot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, vellum_dev::SCENE_WIDTH);
    auto written = vellum_dev::write_png(png, *shot);
    EXPECT_TRUE(written) << written.error();
    for (const auto& failure : vellum_dev::check_probes(*shot, *probes)) ADD_FAILURE() << failure;
}

TEST(GlRender, TestSceneShowsWhatItDraws) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(vellum_dev::SCENE_WIDTH, vellum_dev::SCENE_HEIGHT);
    ASSERT_TRUE(canvas) << canvas.error();
    expect_scene(*canvas, VELLUM_PICTURES_DIR "/scene.png");
    // The next frame starts from the same state and draws the same picture.
    expect_scene(*canvas, VELLUM_PICTURES_DIR "/scene-frame2.png");
}

TEST(GlRender, TestSceneOnOpenGlEs2) {
    NEED_GL(shared);
    {
        auto es = vellum_dev::HeadlessGl::open({.opengl_es = true});
        if (!es) GTEST_SKIP() << "no OpenGL ES context: " << es.error();
        auto canvas = (*es)->canvas(vellum_dev::SCENE_WIDTH, vellum_dev::SCENE_HEIGHT);
        ASSERT_TRUE(canvas) << canvas.error();
        expect_scene(*canvas, VELLUM_PICTURES_DIR "/scene-es.png");
    }
    (*shared)->make_current();
}

// The reference copy of a picture's frame: "<name>-frame2.png" where the
// second frame differs from the first (the text sheet adds its fonts again,
// so its glyphs land elsewhere in the atlas), else "<name>.png".
std::expected<vellum::image::Rgba8Image, std::string> reference(std::string_view name, int frame) {
    const std::string folder = VELLUM_TEST_DATA_DIR "/reference/";
    const std::string own = folder + std::string(name) + "-frame" + std::to_string(frame) + ".png";
    if (std::filesystem::exists(own)) return vellum_dev::read_png(own);
    return vellum_dev::read_png(folder + std::string(name) + ".png");
}

// Every picture, drawn twice in one canvas (so that whatever the renderer
// keeps between frames is used), agrees with its reference copy within 1 per
// channel.
void expect_reference_pictures(const vellum_dev::HeadlessGl& gl, const std::string& suffix) {
    for (const vellum_dev::Picture& picture : vellum_dev::pictures()) {
        SCOPED_TRACE(std::string(picture.name) + suffix);
        auto canvas = gl.canvas(picture.width, picture.height);
        ASSERT_TRUE(canvas) << canvas.error();
        for (int frame = 1; frame <= 2; ++frame) {
            auto expected = reference(picture.name, frame);
            ASSERT_TRUE(expected) << expected.error();
            auto recorded = picture.record(*canvas);
            ASSERT_TRUE(recorded) << recorded.error();
            const std::string path = VELLUM_PICTURES_DIR "/compared/" + std::string(picture.name) + suffix + "-frame" +
                                     std::to_string(frame) + ".png";
            auto shot = vellum_dev::capture(*canvas, path);
            ASSERT_TRUE(shot) << shot.error();
            const vellum_dev::Difference d = vellum_dev::compare(*shot, *expected, 1);
            EXPECT_EQ(d.pixels, 0u) << "frame " << frame << ": first at (" << d.first_x << ", " << d.first_y
                                    << "), largest channel difference " << d.largest << ", see " << path;
        }
    }
}

TEST(GlRender, PicturesMatchTheirReferences) {
    NEED_GL(gl);
    expect_reference_pictures(**gl, "");
}

TEST(GlRender, PicturesMatchTheirReferencesOnOpenGlEs2) {
    NEED_GL(shared);
    {
        auto es = vellum_dev::HeadlessGl::open({.opengl_es = true});
        if (!es) GTEST_SKIP() << "no OpenGL ES context: " << es.error();
        expect_reference_pictures(**es, "-es");
    }
    (*shared)->make_current();
}

// Runs the frame the canvas has recorded as it is and once more with
// `change` made to each command (`change` says whether it touched one),
// writing both pictures, "<name>-once.png" and "<name>-<changed>.png".
// Returns how many commands changed and how the two pictures differ beyond
// `tolerance`.
template <class Change>
std::pair<std::size_t, vellum_dev::Difference> run_changed(vellum::GlCanvas& canvas, const std::string& name,
                                                         const std::string& changed, int tolerance, Change change) {
    const vellum::renderer::Frame recorded = canvas.frame();
    std::vector<vellum::renderer::Command> commands(recorded.commands.begin(), recorded.commands.end());
    std::size_t touched = 0;
    for (auto& cmd : commands) touched += change(cmd) ? 1 : 0;
    const std::vector<vellum::renderer::Vertex> verts(recorded.verts.begin(), recorded.verts.end());
    const std::vector<vellum::renderer::Drawable> drawables(recorded.drawables.begin(), recorded.drawables.end());
    auto once = vellum_dev::capture(canvas, VELLUM_PICTURES_DIR "/" + name + "-once.png");
    EXPECT_TRUE(once) << once.error();
    EXPECT_TRUE(canvas.renderer().render_surfaceless(canvas.images(), {verts, drawables, commands}));
    auto shot = canvas.screenshot();
    EXPECT_TRUE(shot);
    if (!once || !shot) return {touched, {}};
    EXPECT_TRUE(vellum_dev::write_png(VELLUM_PICTURES_DIR "/" + name + "-" + changed + ".png", *shot));
    return {touched, vellum_dev::compare(*once, *shot, tolerance)};
}

// Strokes the canvas draws in one pass because their strips never cover a
// pixel twice give exactly the pixels of the stencil stroke they replace:
// the same frame is run once as recorded and once with every such stroke
// turned back into a stencil stroke.
TEST(GlRender, StrokesThatNeverOverlapLookLikeTheirStencilStrokes) {
    NEED_GL(gl);
    constexpr std::uint32_t W = 320;
    constexpr std::uint32_t H = 240;
    auto canvas = (*gl)->canvas(W, H);
    ASSERT_TRUE(canvas) << canvas.error();
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    canvas->clear_rect(0, 0, W, H, Color::white());
    for (int i = 0; i < 400; ++i) {
        Path p;
        const float x = next() * W;
        const float y = next() * H;
        switch (i % 4) {
            case 0:
                p.move_to(x, y);
                for (int k = 0, n = 1 + i % 5; k < n; ++k) p.line_to(x + next() * 60 - 30, y + next() * 60 - 30);
                break;
            case 1: p.arc(x, y, 2 + next() * 30, next() * 6, next() * 8); break;
            case 2: p.circle(x, y, 1 + next() * 20); break;
            default: p.rounded_rect(x, y, next() * 50, next() * 40, next() * 12); break;
        }
        vellum::StrokeSettings s = vellum::StrokeSettings::width(0.5f + next() * 9);
        s.line_cap_start = static_cast<vellum::LineCap>(i % 3);
        s.line_cap_end = static_cast<vellum::LineCap>((i / 3) % 3);
        s.line_join = static_cast<vellum::LineJoin>((i / 9) % 3);
        canvas->stroke_path(p, Paint::color(Color{next(), next(), next(), 0.6f}), s);
    }
    const auto [single_pass, d] = run_changed(*canvas, "strokes", "stencilled", 0, [](vellum::renderer::Command& cmd) {
        const auto* k = std::get_if<vellum::renderer::CommandType::Stroke>(&cmd.cmd_type.value);
        if (!k) return false;
        vellum::renderer::params::Params core = k->params;
        core.strokeThr = 0.9980392f;
        cmd.cmd_type.value = vellum::renderer::CommandType::StencilStroke{k->params, core};
        return true;
    });
    EXPECT_GT(single_pass, 100u);  // enough strokes take the short way to show a difference
    EXPECT_EQ(d.pixels, 0u) << "first at (" << d.first_x << ", " << d.first_y << "), largest " << d.largest;
}

// Opaque strokes that cover pixels more than once (sharp turns, wide round
// joins) are drawn in one plain pass: they give the pixels of the stencil
// stroke within two rounding steps (a few fragments whose mask lies at the
// core's threshold fall to its other side in the core's own program). The
// reference run makes every colour a hair short of opaque, which keeps the
// stencil passes; half of the strokes lie across the edge of a scissor, the
// other half well inside it.
TEST(GlRender, OpaqueStrokesLookLikeTheirStencilStrokes) {
    NEED_GL(gl);
    constexpr std::uint32_t W = 320;
    constexpr std::uint32_t H = 240;
    auto canvas = (*gl)->canvas(W, H);
    ASSERT_TRUE(canvas) << canvas.error();
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    canvas->clear_rect(0, 0, W, H, Color::white());
    for (int i = 0; i < 300; ++i) {
        canvas->save();
        canvas->scissor(60.5f, 40.25f, 200, 160);  // edges across pixels
        Path p;
        // Even strokes well inside the scissor, odd ones around a point of
        // its edge.
        const bool inside = i % 2 == 0;
        const float t = next();
        const float x = inside ? 110 + t * 100 : (i % 4 == 1 ? 60 + t * 200 : (t < 0.5f ? 60.0f : 260.0f));
        const float y = inside ? 80 + next() * 80 : (i % 4 == 1 ? (next() < 0.5f ? 40.0f : 200.0f) : 40 + next() * 160);
        p.move_to(x, y);
        for (int k = 0; k < 3 + i % 4; ++k) p.line_to(x + next() * 50 - 25, y + next() * 50 - 25);
        vellum::StrokeSettings s = vellum::StrokeSettings::width(2 + next() * 10);
        s.line_join = static_cast<vellum::LineJoin>(i % 3);
        s.line_cap_start = s.line_cap_end = static_cast<vellum::LineCap>((i / 3) % 3);
        canvas->stroke_path(p, Paint::color(Color{next(), next(), next(), 1.0f}), s);
        canvas->restore();
    }
    const auto [overlapping, d] =
        run_changed(*canvas, "opaque-strokes", "stencilled", 2, [](vellum::renderer::Command& cmd) {
            auto* k = std::get_if<vellum::renderer::CommandType::StencilStroke>(&cmd.cmd_type.value);
            if (!k) return false;
            for (auto* p : {&k->params1, &k->params2}) {
                for (float& c : p->innerCol) c *= 0.99999f;
            }
            return true;
        });
    EXPECT_GT(overlapping, 100u);
    EXPECT_EQ(d.pixels, 0u) << "first at (" << d.first_x << ", " << d.first_y << "), largest " << d.largest;
}

// A fill drawn mirrored is the mirror image of the same fill: its outline
// then runs the other way round, which must not move its edges (it used to
// grow every such shape by a pixel on each side).
TEST(GlRender, MirroredFillsAreMirrorImages) {
    NEED_GL(gl);
    constexpr std::uint32_t W = 240;
    constexpr std::uint32_t H = 80;
    auto canvas = (*gl)->canvas(W, H);
    ASSERT_TRUE(canvas) << canvas.error();
    canvas->clear_rect(0, 0, W, H, Color::white());
    std::vector<Path> shapes(3);
    shapes[0].circle(20.3f, 40.2f, 14.6f);
    shapes[1].move_to(40.2f, 20.1f);  // an L
    shapes[1].line_to(40.2f, 60.3f);
    shapes[1].line_to(80.4f, 60.3f);
    shapes[1].line_to(80.4f, 45.7f);
    shapes[1].line_to(55.6f, 45.7f);
    shapes[1].line_to(55.6f, 20.1f);
    shapes[1].close();
    shapes[2].circle(100.4f, 40.6f, 0.7f);  // a dot smaller than a pixel
    for (int side = 0; side < 2; ++side) {
        canvas->save();
        if (side == 1) {
            canvas->translate(static_cast<float>(W), 0.0f);
            canvas->scale(-1.0f, 1.0f);
        }
        for (const Path& p : shapes) canvas->fill_path(p, Paint::color(Color{0.1f, 0.3f, 0.8f, 0.9f}));
        canvas->restore();
    }
    auto shot = vellum_dev::capture(*canvas, VELLUM_PICTURES_DIR "/mirrored-fills.png");
    ASSERT_TRUE(shot) << shot.error();
    int largest = 0;
    for (std::uint32_t y = 0; y < H; ++y) {
        for (std::uint32_t x = 0; x < W / 2; ++x) {
            const auto left = pixel(*shot, x, y);
            const auto right = pixel(*shot, W - 1 - x, y);
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(left[c] - right[c]));
        }
    }
    EXPECT_LE(largest, 1);
}

TEST(GlRender, BrokenRenderTargetLeavesTheScreenAlone) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    // A texture of no pixels cannot be a complete framebuffer attachment.
    auto empty = canvas->create_image_empty(0, 0, ImageFormat::Rgba8, {});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(canvas->prepare_render_target(*empty));
    canvas->clear_rect(0, 0, 64, 64, Color::white());
    canvas->set_render_target(RenderTarget::of_image(*empty));
    canvas->clear_rect(0, 0, 32, 32, Color::rgb(255, 0, 0));
    canvas->set_render_target(RenderTarget::screen());
    auto result = canvas->flush();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, vellum::error::ErrorKind::Kind::RenderTargetError);
    auto shot = canvas->screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(pixel(*shot, 10, 10), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(GlRender, BlurSoftensAnEdge) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    std::array<std::uint8_t, 32 * 32 * 4> half{};
    for (std::size_t y = 0; y < 32; ++y) {
        for (std::size_t x = 0; x < 32; ++x) {
            const std::uint8_t v = x < 16 ? 255 : 0;
            for (std::size_t c = 0; c < 4; ++c) half[(y * 32 + x) * 4 + c] = c == 3 ? 255 : v;
        }
    }
    auto source = canvas->create_image(vellum::image::ImageSource::packed(ImageFormat::Rgba8, 32, 32, half),
                                       ImageFlags::PREMULTIPLIED);
    auto target = canvas->create_image_empty(32, 32, ImageFormat::Rgba8, ImageFlags::PREMULTIPLIED);
    ASSERT_TRUE(source && target);
    canvas->filter_image(*target, vellum::renderer::ImageFilter{3.0f}, *source);
    canvas->clear_rect(0, 0, 64, 64, Color::black());
    Path p;
    p.rect(0, 0, 32, 32);
    canvas->fill_path(p, Paint::image(*target, {0, 0}, {32, 32}, 0, 1));
    auto flushed = canvas->flush();
    ASSERT_TRUE(flushed) << flushed.error().diagnostic();
    auto shot = canvas->screenshot();
    ASSERT_TRUE(shot);
    EXPECT_GT(pixel(*shot, 2, 16)[0], 240);  // far from the edge: unchanged
    EXPECT_LT(pixel(*shot, 29, 16)[0], 15);
    const int near_edge = pixel(*shot, 16, 16)[0];
    EXPECT_GT(near_edge, 40);  // the edge is now a ramp
    EXPECT_LT(near_edge, 215);
}

}  // namespace
