// The canvas's state stack, frame recording and fill and stroke recording,
// against a back end that only records.
#include <gtest/gtest.h>

#include <variant>

#include "recording_renderer.hpp"
#include "scalars/consts.hpp"
#include "vellum/canvas.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using vellum::State;
using vellum::StrokeSettings;
using vellum::color::Color;
using vellum::geometry::Transform2D;
using vellum::paint::Paint;
using vellum::path::Path;
using vellum::renderer::CommandType;
using vellum::renderer::FillRule;
using vellum::renderer::RenderTarget;
using vellum_test::make_canvas;
using vellum_test::Recorded;

// Returns a path holding one rectangle subpath, so each test can build a fill or cull case in one
// expression.
Path rect(float x, float y, float w, float h) {
    Path p;
    p.rect(x, y, w, h);
    return p;
}

// Yields a pointer to the T alternative held in the command's variant, or null when the command is
// another kind; callers assert on it before dereferencing.
template <class T>
const T* kind(const vellum::renderer::Command& c) {
    return std::get_if<T>(&c.cmd_type.value);
}

// With only the base entry left, restore keeps the depth at 1, yet the expected state is the
// default one, so the earlier translation does not survive.
TEST(CanvasState, RestoreNeverEmptiesTheStack) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.translate(5, 5);
    canvas.restore();
    EXPECT_EQ(canvas.state_depth(), 1u);
    EXPECT_EQ(canvas.state(), State{});

    // Scaling before the save makes the saved state non-default, so the comparison after restore
    // proves that rotate, scissor and global alpha were all undone rather than the state being
    // reset.
    canvas.scale(2, 2);
    const State before = canvas.state();
    canvas.save();
    canvas.rotate(1.0f);
    canvas.scissor(0, 0, 10, 10);
    canvas.set_global_alpha(0.2f);
    canvas.restore();
    EXPECT_EQ(canvas.state(), before);
    canvas.reset();
    EXPECT_EQ(canvas.state(), State{});
}

// Each new operation is applied to points before the ones already in the transform, so the last
// call acts in the space the earlier calls set up.
TEST(CanvasState, EachTransformOperationAppliesFirst) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.translate(10, 20);
    canvas.scale(2, 3);
    // The scale acts in the translated space: (1, 1) → (12, 23).
    auto p = canvas.transform().transform_point(1, 1);
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 23.0f);
    // Rotating by a quarter turn sends (1, 0) to (0, 1); the scale then gives (0, 3) and the
    // translation (10, 23).
    canvas.rotate(FRAC_PI_2);
    p = canvas.transform().transform_point(1, 0);  // rotated first: (0, 1) → (10, 23)
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 23.0f, 1e-5f);
    canvas.reset_transform();
    // After reset_transform only the skew remains: skewing x by a quarter of pi adds tan(pi/4)
    // times y, so (0, 4) moves to x = 0 + 4 = 4.
    canvas.skew_x(0.7853982f);
    p = canvas.transform().transform_point(0, 4);
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
}

// A second scissor call replaces the first instead of intersecting with it, and a negative size is
// clamped to zero.
TEST(CanvasState, ScissorReplacesAndNeverGoesNegative) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.translate(100, 0);
    canvas.scissor(0, 0, 50, 40);
    // Width -20 becomes 0 and the extent keeps half sizes, so h is 30 / 2 = 15; the centre is (10
    // + 0, 10 + 15) before the translation by 100.
    canvas.scissor(10, 10, -20, 30);
    const auto& s = canvas.state().scissor;
    ASSERT_TRUE(s.extent);
    EXPECT_EQ(s.extent->w, 0.0f);
    EXPECT_EQ(s.extent->h, 15.0f);
    EXPECT_EQ(s.transform.e, 110.0f);  // centre (10, 25) under the transform
    EXPECT_EQ(s.transform.f, 25.0f);
    // Converting back: x = 110 - 0, y = 25 - 15 = 10, width 0 and height 2 × 15 = 30.
    EXPECT_EQ(s.as_rect(800, 600), (vellum::geometry::Rect{110, 10, 0, 30}));
}

// A device pixel ratio of 2 sets the fringe width and both tolerances to the values checked below.
TEST(CanvasFrame, SizeAndRenderTargetCommands) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.set_size(640, 480, 2.0f);
    EXPECT_EQ(canvas.fringe_width(), 0.5f);
    EXPECT_EQ(canvas.device_px_ratio(), 2.0f);
    EXPECT_EQ(canvas.tess_tol(), 0.125f);
    EXPECT_EQ(canvas.dist_tol(), 0.005f);
    ASSERT_EQ(canvas.commands().size(), 2u);  // one per set_size, screen already current
    EXPECT_TRUE(kind<CommandType::SetRenderTarget>(canvas.commands()[1])->target.is_screen());

    // The screen is already the current target, so setting it again records nothing and the count
    // stays at 2.
    canvas.set_render_target(RenderTarget::screen());
    EXPECT_EQ(canvas.commands().size(), 2u);
    auto image = canvas.create_image_empty(300, 200, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(image);
    // With an image as target, width and height report the image's size; once that image is
    // deleted they read 0, and switching back to the screen records the fourth command and
    // restores 640.
    canvas.set_render_target(RenderTarget::of_image(*image));
    EXPECT_EQ(canvas.width(), 300u);
    EXPECT_EQ(canvas.height(), 200u);
    canvas.delete_image(*image);
    EXPECT_EQ(canvas.width(), 0u);
    canvas.set_render_target(RenderTarget::screen());
    EXPECT_EQ(canvas.commands().size(), 4u);
    EXPECT_EQ(canvas.width(), 640u);
}

// Neither the transform nor the scissor applies: under translate 50 and scale 3 the corner (10,
// 20) would land at (80, 110), but the vertices keep the raw coordinates.
TEST(CanvasFrame, ClearRectIgnoresTransformAndScissor) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.translate(50, 50);
    canvas.scale(3, 3);
    canvas.scissor(0, 0, 1, 1);
    canvas.clear_rect(10, 20, 100, 50, Color::rgb(1, 2, 3));
    const auto& cmd = canvas.commands().back();
    ASSERT_TRUE(kind<CommandType::ClearRect>(cmd));
    ASSERT_TRUE(cmd.triangles_verts);
    // Six vertices, two triangles, starting at the command's offset into the frame's shared vertex
    // buffer.
    const auto v = canvas.verts().subspan(cmd.triangles_verts->first, 6);
    EXPECT_EQ(v[0], (vellum::renderer::Vertex{10, 20, 0, 0}));
    // The opposite corner is (10 + 100, 20 + 50).
    EXPECT_EQ(v[1], (vellum::renderer::Vertex{110, 70, 0, 0}));
}

// After flush the renderer has received one frame, and the command, vertex and drawable buffers
// are all empty, so the next frame starts from nothing.
TEST(CanvasFrame, FlushEmptiesTheFrame) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.fill_path(rect(0, 0, 10, 10), Paint::color(Color::black()));
    ASSERT_TRUE(canvas.flush());
    EXPECT_EQ(log.frames, 1);
    EXPECT_EQ(log.last_frame_commands, 2u);
    EXPECT_TRUE(canvas.commands().empty());
    EXPECT_TRUE(canvas.verts().empty());
    EXPECT_TRUE(canvas.drawables().empty());
}

// The blit quad maps the rectangle onto the whole image: top left (10, 20) takes uv (0, 0), bottom
// right (10 + 30, 20 + 40) takes (1, 1), and the fifth vertex is the bottom left with uv (0, 1).
TEST(CanvasFrame, UnclippedBlitCoversTheImageOnce) {
    Recorded log;
    auto canvas = make_canvas(&log);
    auto image = canvas.create_image_empty(8, 8, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(image);
    const Paint paint = Paint::image(*image, {10, 20}, {30, 40}, 0.0f, 1.0f);
    canvas.render_unclipped_image_blit({10, 20, 30, 40}, Transform2D::identity(), paint.flavor);
    const auto& cmd = canvas.commands().back();
    EXPECT_EQ(kind<CommandType::Triangles>(cmd)->params.shaderType, 6);
    EXPECT_EQ(cmd.image, *image);
    const auto v = canvas.verts().subspan(cmd.triangles_verts->first, 6);
    EXPECT_EQ(v[0], (vellum::renderer::Vertex{10, 20, 0, 0}));
    EXPECT_EQ(v[1], (vellum::renderer::Vertex{40, 60, 1, 1}));
    EXPECT_EQ(v[4], (vellum::renderer::Vertex{10, 60, 0, 1}));
}

// One rectangle is recorded as a convex fill with a single drawable holding 6 fill vertices and a
// 10-vertex fringe strip, and it has no cover quad.
TEST(FillRecording, ConvexAndConcaveRectangles) {
    Recorded log;
    auto canvas = make_canvas(&log);
    canvas.fill_path(rect(0, 0, 100, 50), Paint::color(Color::black()));
    {
        const auto& cmd = canvas.commands().back();
        ASSERT_TRUE(kind<CommandType::ConvexFill>(cmd));
        ASSERT_EQ(cmd.drawables_count, 1u);
        const auto& d = canvas.frame().drawables_of(cmd)[0];
        EXPECT_EQ(d.fill_verts->count, 6u);
        EXPECT_EQ(d.stroke_verts->count, 10u);
        EXPECT_FALSE(cmd.triangles_verts);
    }

    // The L-shape is concave, so it is recorded as a stencil fill whose four cover vertices follow
    // all the others; the first of them lies at the bounds' corner (100, 50) pushed out by one
    // unit.
    Path notched;  // an L: the box of the rectangle above, a corner cut out
    notched.move_to(0, 0);
    notched.line_to(0, 50);
    notched.line_to(100, 50);
    notched.line_to(100, 25);
    notched.line_to(50, 25);
    notched.line_to(50, 0);
    notched.close();
    canvas.fill_path(notched, Paint::color(Color::black()), FillRule::EvenOdd);
    {
        const auto& cmd = canvas.commands().back();
        const auto* cc = kind<CommandType::ConcaveFill>(cmd);
        ASSERT_TRUE(cc);
        EXPECT_EQ(cc->stencil_params, vellum::renderer::params::Params::stencil());
        EXPECT_EQ(cmd.fill_rule, FillRule::EvenOdd);
        ASSERT_TRUE(cmd.triangles_verts);
        EXPECT_EQ(cmd.triangles_verts->count, 4u);
        EXPECT_EQ(cmd.triangles_verts->first + 4, canvas.verts().size());  // the cover quad comes last
        EXPECT_EQ(canvas.verts()[cmd.triangles_verts->first], (vellum::renderer::Vertex{101, 51, 0.5f, 1.0f}));
    }

    // Two separate rectangles in one path still take the concave path, one drawable per subpath.
    Path two = rect(0, 0, 10, 10);
    two.rect(20, 0, 10, 10);
    canvas.fill_path(two, Paint::color(Color::black()));
    EXPECT_TRUE(kind<CommandType::ConcaveFill>(canvas.commands().back()));
    EXPECT_EQ(canvas.commands().back().drawables_count, 2u);
}

// Global alpha 0.5 scales the colour to (0.5, 0, 0, 0.5) in the recorded parameters, while the
// caller's paint keeps alpha 1, so the fill works on a copy.
TEST(FillRecording, GlobalAlphaMultipliesACopy) {
    Recorded log;
    auto canvas = make_canvas(&log);
    const Paint paint = Paint::color(Color{1, 0, 0, 1});
    canvas.set_global_alpha(0.5f);
    canvas.fill_path(rect(0, 0, 10, 10), paint);
    const auto& p = kind<CommandType::ConvexFill>(canvas.commands().back())->params;
    EXPECT_EQ(p.innerCol, (std::array<float, 4>{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(std::get<vellum::paint::PaintFlavor::Color>(paint.flavor.value).color.a, 1.0f);
}

// On a 100 × 100 target: the rectangle spans x -50 to -10, the stroke's points all lie at x = -3,
// and the path is empty, so none of the three adds a command.
TEST(FillRecording, DrawsOutsideTheTargetAreDropped) {
    Recorded log;
    auto canvas = make_canvas(&log, 100, 100);
    const std::size_t before = canvas.commands().size();
    canvas.fill_path(rect(-50, 0, 40, 40), Paint::color(Color::black()));
    // The stroke would reach inside, but culling uses the points only.
    Path p;
    p.move_to(-3, 10);
    p.line_to(-3, 50);
    canvas.stroke_path(p, Paint::color(Color::black()), StrokeSettings::width(20));
    canvas.fill_path(Path(), Paint::color(Color::black()));
    EXPECT_EQ(canvas.commands().size(), before);
}

// With anti-aliasing off, an image-patterned rectangle becomes a blit; the scissor spans x 50 to
// 150, so the quad is cut to 50–100 and u starts at 50 / 100 = 0.5.
TEST(FillRecording, ImagePatternRectanglesBecomeBlitsClippedToTheScissor) {
    Recorded log;
    auto canvas = make_canvas(&log);
    auto image = canvas.create_image_empty(4, 4, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(image);
    Paint paint = Paint::image(*image, {0, 0}, {100, 100}, 0.0f, 1.0f);
    paint.anti_alias = false;
    canvas.scissor(50, 0, 100, 100);
    canvas.fill_path(rect(0, 0, 100, 100), paint);
    const auto& cmd = canvas.commands().back();
    ASSERT_EQ(kind<CommandType::Triangles>(cmd)->params.shaderType, 6);
    const auto v = canvas.verts().subspan(cmd.triangles_verts->first, 6);
    EXPECT_EQ(v[0], (vellum::renderer::Vertex{50, 0, 0.5f, 0}));
    EXPECT_EQ(v[1], (vellum::renderer::Vertex{100, 100, 1, 1}));

    const std::size_t before = canvas.commands().size();
    // This scissor does not meet the rectangle, so nothing is recorded.
    canvas.scissor(300, 300, 10, 10);
    canvas.fill_path(rect(0, 0, 100, 100), paint);
    EXPECT_EQ(canvas.commands().size(), before);
}

// Stroke widths follow the transform's scale, and a stroke thinner than the fringe is drawn at
// full fringe width with its alpha reduced instead.
TEST(StrokeRecording, WidthFollowsTheTransformAndThinStrokesFade) {
    Recorded log;
    auto canvas = make_canvas(&log);
    Path p;
    p.move_to(10, 10);
    p.line_to(10, 100);
    StrokeSettings s = StrokeSettings::width(0.25f);
    // Without stencil strokes the command is always a plain Stroke.
    s.stencil_strokes = false;
    canvas.stroke_path(p, Paint::color(Color{0, 0, 0, 1}), s);
    {
        const auto& cmd = canvas.commands().back();
        const auto* k = kind<CommandType::Stroke>(cmd);
        ASSERT_TRUE(k);
        // The 0.25 stroke is drawn one unit wide, and its alpha is 0.25 × 0.25 = 0.0625.
        EXPECT_FLOAT_EQ(k->params.innerCol[3], 0.0625f);
        // Half width 0.5 plus half the fringe: the strip spans ±1.
        const auto v = canvas.verts()[canvas.frame().drawables_of(cmd)[0].stroke_verts->first + 2];
        EXPECT_FLOAT_EQ(std::abs(v.x - 10.0f), 1.0f);
    }

    // Under scale 3, width 2 becomes 6 device units and the line's x becomes 10 × 3 = 30.
    canvas.scale(3, 3);
    s.line_width = 2.0f;
    s.stencil_strokes = true;
    canvas.stroke_path(p, Paint::color(Color::black()), s);
    const auto& cmd = canvas.commands().back();
    // A straight line never covers a pixel twice: no stencil passes.
    const auto* k = kind<CommandType::Stroke>(cmd);
    ASSERT_TRUE(k);
    // Threshold -1 marks the single pass kept for a stroke that cannot overlap itself.
    EXPECT_EQ(k->params.strokeThr, -1.0f);
    const auto v = canvas.verts()[canvas.frame().drawables_of(cmd)[0].stroke_verts->first + 2];
    EXPECT_FLOAT_EQ(std::abs(v.x - 30.0f), 3.5f);  // half width 3 plus half the fringe
}

// Stencil strokes keep their stencil passes only where the strips may cover
// a pixel twice; the threshold of the opaque core is 1 - 0.5/255.
TEST(StrokeRecording, StencilPassesOnlyWhereTheStrokeMayOverlapItself) {
    // Each case holds a label for failure messages, a path builder, a width, the cap used at both
    // ends, and whether a stencil stroke is expected.
    struct Case {
        const char* what;
        void (*build)(Path&);
        float width;
        vellum::LineCap cap;
        bool stencil;
    };
    // The upper cases never overlap themselves even with round or square caps; the lower ones
    // cross, fold back, close on themselves, or carry two subpaths.
    const Case cases[] = {
        {"straight line", [](Path& p) { p.move_to(10, 10); p.line_to(200, 40); }, 6, vellum::LineCap::Square, false},
        {"ring", [](Path& p) { p.circle(100, 100, 40); }, 4, vellum::LineCap::Butt, false},
        {"rounded frame", [](Path& p) { p.rounded_rect(20, 20, 200, 100, 12); }, 3, vellum::LineCap::Butt, false},
        {"open arc", [](Path& p) { p.arc(100, 100, 50, 0.0f, 3.5f); }, 6, vellum::LineCap::Round, false},
        {"small arc, its caps near its next segments", [](Path& p) { p.arc(100, 100, 12, 0.0f, 3.5f); }, 3,
         vellum::LineCap::Round, false},
        {"gentle bend", [](Path& p) { p.move_to(0, 0); p.line_to(100, 0); p.line_to(200, 40); }, 8,
         vellum::LineCap::Butt, false},
        {"crossing polyline", [](Path& p) { p.move_to(10, 10); p.line_to(100, 100); p.line_to(100, 10); p.line_to(10, 100); },
         4, vellum::LineCap::Butt, true},
        {"ring wider than its radius", [](Path& p) { p.circle(100, 100, 3); }, 10, vellum::LineCap::Butt, true},
        {"arc closing on itself", [](Path& p) { p.arc(100, 100, 30, 0.0f, 6.1f); }, 8, vellum::LineCap::Round, true},
        {"hairpin", [](Path& p) { p.move_to(0, 0); p.line_to(100, 0); p.line_to(0, 6); }, 8, vellum::LineCap::Butt, true},
        {"zigzag", [](Path& p) { p.move_to(0, 0); p.line_to(20, 40); p.line_to(40, 0); p.line_to(60, 40); }, 4,
         vellum::LineCap::Butt, true},
        {"two rings", [](Path& p) { p.circle(50, 50, 20); p.circle(150, 50, 20); }, 2, vellum::LineCap::Butt, true},
    };
    // A fresh canvas per case makes the last command that case's stroke.
    for (const Case& c : cases) {
        Recorded log;
        auto canvas = make_canvas(&log);
        Path p;
        c.build(p);
        StrokeSettings s = StrokeSettings::width(c.width);
        s.line_cap_start = s.line_cap_end = c.cap;
        canvas.stroke_path(p, Paint::color(Color::black()), s);
        const auto& cmd = canvas.commands().back();
        if (c.stencil) {
            const auto* k = kind<CommandType::StencilStroke>(cmd);
            ASSERT_TRUE(k) << c.what;
            EXPECT_EQ(k->params1.strokeThr, -1.0f);
            // The first pass has no threshold; the second keeps only the opaque core.
            EXPECT_EQ(k->params2.strokeThr, 0.9980392f);
        } else {
            EXPECT_TRUE(kind<CommandType::Stroke>(cmd)) << c.what;
        }
    }
}

// Deleting an image frees its slot for reuse under a new version, and after that the old id fails
// every lookup.
TEST(CanvasImages, StaleIdsAfterSlotReuse) {
    Recorded log;
    auto canvas = make_canvas(&log);
    auto a = canvas.create_image_empty(2, 2, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(a);
    canvas.delete_image(*a);
    auto b = canvas.create_image_empty(2, 2, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->index, a->index);
    EXPECT_NE(b->version, a->version);
    EXPECT_FALSE(canvas.image_info(*a));
    const std::uint8_t px[16] = {};
    const auto src = vellum::image::ImageSource::packed(vellum::image::ImageFormat::Rgba8, 2, 2, px);
    EXPECT_EQ(canvas.update_image(*a, src, 0, 0).error().kind, vellum::error::ErrorKind::Kind::ImageIdNotFound);
    EXPECT_TRUE(canvas.update_image(*b, src, 0, 0));
    // The log still counts only the first delete.
    canvas.delete_image(*a);  // stale: deletes nothing
    EXPECT_EQ(log.deletes, 1);
}

// Source sizes are checked against the stride before any image is made, and an image whose first
// upload fails is removed again.
TEST(CanvasImages, StridedSourcesAndFailedFirstUploads) {
    Recorded log;
    auto canvas = make_canvas(&log);
    using vellum::image::ImageFormat;
    using vellum::image::ImageSource;
    const std::uint8_t px[40] = {};
    // 2 rows of stride 5 pixels need 40 bytes; 39 are refused before anything is made.
    auto short_source = canvas.create_image(ImageSource{ImageFormat::Rgba8, 4, 2, 5, std::span(px, 39)}, {});
    ASSERT_FALSE(short_source);
    EXPECT_EQ(short_source.error().kind, vellum::error::ErrorKind::Kind::GeneralError);
    EXPECT_EQ(log.allocs, 0);
    // A stride of 3 pixels is shorter than the width of 4 and is refused.
    auto narrow = canvas.create_image(ImageSource{ImageFormat::Rgba8, 4, 2, 3, px}, {});
    EXPECT_FALSE(narrow);
    EXPECT_TRUE(canvas.create_image(ImageSource{ImageFormat::Rgba8, 4, 2, 5, px}, {}));

    // Makes the log's next update fail, so the create below fails after its image has been
    // allocated.
    log.fail_next_update = true;
    auto failed = canvas.create_image(ImageSource::packed(ImageFormat::Rgba8, 2, 2, px), {});
    ASSERT_FALSE(failed);
    EXPECT_EQ(canvas.images().len(), 1u);  // the image of the failed upload is gone again
    EXPECT_EQ(log.deletes, 1);
}

// Dropping the canvas deletes all three of its images through the renderer.
TEST(CanvasImages, TeardownDeletesEveryImage) {
    Recorded log;
    {
        auto canvas = make_canvas(&log);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(canvas.create_image_empty(1, 1, vellum::image::ImageFormat::Gray8, {}));
    }
    EXPECT_EQ(log.deletes, 3);
}

// Gradient images are cached by stops and paint: shared within a frame, reused across frames while
// drawn, and deleted at the end of a frame that does not draw them.
TEST(GradientImages, LiveWhileDrawnEveryFrame) {
    Recorded log;
    auto canvas = make_canvas(&log);
    const std::pair<float, Color> stops[] = {{0.0f, Color::rgb(255, 0, 0)}, {0.5f, Color::rgb(0, 255, 0)},
                                             {1.0f, Color::rgb(0, 0, 255)}};
    const Paint paint = Paint::linear_gradient_stops({0, 0}, {100, 0}, stops);
    auto draw = [&] { canvas.fill_path(rect(0, 0, 100, 10), paint); };

    draw();
    draw();  // the same stops in one frame share one image
    const auto first = canvas.commands().back().image;
    ASSERT_TRUE(first);
    ASSERT_TRUE(canvas.flush());
    draw();
    EXPECT_EQ(canvas.commands().back().image, first);
    ASSERT_TRUE(canvas.flush());
    EXPECT_EQ(log.deletes, 0);
    ASSERT_TRUE(canvas.flush());  // frame 3 does not draw it: deleted at its end
    EXPECT_EQ(log.deletes, 1);
    EXPECT_EQ(log.deleted[0], *first);
    // The cached image is gone, so drawing again allocates a new one, which is the second
    // allocation.
    draw();
    EXPECT_NE(canvas.commands().back().image, first);
    EXPECT_EQ(log.allocs, 2);

    // Global alpha changes the key: another image.
    canvas.set_global_alpha(0.5f);
    draw();
    EXPECT_EQ(log.allocs, 3);
}

}  // namespace
