// The OpenGL back end's use of GL, watched through a recording function table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_gl.hpp"
#include "vellum/gl_canvas.hpp"

namespace {

using vellum::color::Color;
using vellum::paint::Paint;
using vellum::path::Path;
using vellum::renderer::RenderTarget;
using vellum::renderer::opengl::OpenGl;
using vellum_test::state;

class GlCalls : public ::testing::Test {
protected:
    void SetUp() override { state().reset(); }

    vellum::GlCanvas canvas(std::uint32_t w = 800, std::uint32_t h = 720) {
        auto gl = OpenGl::new_from_function_cstr(vellum_test::fake_loader);
        EXPECT_TRUE(gl) << (gl ? "" : gl.error().diagnostic());
        auto c = vellum::GlCanvas::create(std::move(*gl));
        c->set_size(w, h, 1.0f);
        state().calls.clear();
        return std::move(*c);
    }

    static std::vector<std::string> calls() { return state().calls; }
    static std::size_t count(const std::string& prefix) {
        return static_cast<std::size_t>(std::count_if(state().calls.begin(), state().calls.end(),
                                                      [&](const std::string& c) { return c.starts_with(prefix); }));
    }
    static bool called(const std::string& call) {
        const auto& c = state().calls;
        return std::find(c.begin(), c.end(), call) != c.end();
    }
    // Whether `wanted` occurs in the call log in this order (others may lie between).
    static bool in_order(const std::vector<std::string>& wanted) {
        std::size_t next = 0;
        for (const auto& call : state().calls) {
            if (next < wanted.size() && call == wanted[next]) ++next;
        }
        return next == wanted.size();
    }
};

Path rect(float x, float y, float w, float h) {
    Path p;
    p.rect(x, y, w, h);
    return p;
}

TEST_F(GlCalls, UnreadableVersionIsAnErrorValue) {
    state().version = nullptr;
    auto gl = OpenGl::new_from_function_cstr(vellum_test::fake_loader);
    ASSERT_FALSE(gl);
    EXPECT_EQ(gl.error().kind, vellum::error::ErrorKind::Kind::GeneralError);
    EXPECT_EQ(gl.error().text, "Reading GL_VERSION failed. Make sure there is a valid GL context currently active.");
    EXPECT_EQ(gl.error().message(), "canvas error");

    auto missing = OpenGl::new_from_function_cstr([](const char*) -> void* { return nullptr; });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "missing OpenGL function glActiveTexture");
}

TEST_F(GlCalls, OnlyOpenGlEs2SelectsTheEsFormats) {
    struct Case {
        const char* version;
        bool es2;
    };
    const Case cases[] = {{"OpenGL ES 2.0 Mesa 22", true}, {"OpenGL ES 2.", true}, {"OpenGL ES 2", false},
                          {"OpenGL ES 3.0 Mesa", false}, {"4.5 (Compatibility Profile) Mesa", false}};
    for (const Case& c : cases) EXPECT_EQ(vellum::renderer::opengl::is_opengles_2(c.version), c.es2) << c.version;
}

TEST_F(GlCalls, FrameStartsAndEndsWithTheFixedState) {
    auto c = canvas();
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(in_order({"Enable(2884)", "CullFace(1029)", "FrontFace(2305)", "Enable(3042)", "Disable(2929)",
                          "Disable(3089)", "Disable(2960)", "StencilFunc(519,0,4294967295)", "BindBuffer(34962,47)",
                          "Disable(2884)", "UseProgram(0)"}));
    // Nothing to draw: nothing to upload.
    EXPECT_EQ(count("BufferData"), 0u);
    EXPECT_EQ(count("BufferSubData"), 0u);
}

// The vertex buffer keeps its storage: it grows only when a frame needs more,
// and is filled in place otherwise.
TEST_F(GlCalls, VertexBufferIsFilledInPlace) {
    auto c = canvas();
    c.fill_path(rect(0, 0, 10, 10), Paint::color(Color::black()));
    c.fill_path(rect(20, 0, 10, 10), Paint::color(Color::white()));
    ASSERT_TRUE(c.flush());
    // 30 vertices of 36 bytes a rectangle: a list of 6 and a fringe strip
    // of 10 unrolled into 8 triangles.
    EXPECT_TRUE(in_order({"BufferData(34962,2160,p,35040)", "BufferSubData(34962,0,2160,p)"}));
    state().calls.clear();
    c.fill_path(rect(0, 0, 10, 10), Paint::color(Color::black()));
    ASSERT_TRUE(c.flush());
    EXPECT_EQ(count("BufferData"), 0u);
    EXPECT_TRUE(called("BufferSubData(34962,0,1080,p)"));
    state().calls.clear();
    for (int i = 0; i < 3; ++i) c.fill_path(rect(0, 30.0f * static_cast<float>(i), 10, 10), Paint::color(Color::black()));
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(in_order({"BufferData(34962,3240,p,35040)", "BufferSubData(34962,0,3240,p)"}));
}

// With 32-bit indices (desktop GL, or ES 2 with the extension) the stream
// goes up once per vertex and the draws index it; without them it goes up
// unrolled into the triangle lists. The extension counts as a whole word.
TEST_F(GlCalls, IndexedDrawsWhereGlTakes32BitIndices) {
    struct Case {
        const char* version;
        const char* extensions;
        bool indexed;
    };
    const Case cases[] = {
        {"OpenGL ES 2.0 fake", "GL_EXT_a GL_OES_element_index_uint GL_EXT_b", true},
        {"OpenGL ES 2.0 fake", "GL_OES_element_index_uint_x GL_EXT_b", false},
        {"4.5 (Compatibility Profile) Mesa", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.extensions);
        state().reset();
        state().version = k.version;
        state().extensions = k.extensions;
        auto c = canvas();
        c.fill_path(rect(0, 0, 10, 10), Paint::color(Color::black()));
        c.fill_path(rect(20, 0, 10, 10), Paint::color(Color::white()));
        ASSERT_TRUE(c.flush());
        if (k.indexed) {
            // 16 vertices of 36 bytes a rectangle; 6 + 24 indices.
            EXPECT_TRUE(in_order({"BufferSubData(34962,0,1152,p)", "BufferSubData(34963,0,240,p)",
                                  "DrawElements(4,60,5125,0)"}));
            EXPECT_EQ(count("DrawArrays"), 0u);
        } else {
            EXPECT_TRUE(in_order({"BufferSubData(34962,0,2160,p)", "DrawArrays(4,0,60)"}));
            EXPECT_EQ(count("DrawElements"), 0u);
        }
    }
}

// Uniforms, textures and blending are set only when they change, and a
// program keeps its uniforms from one frame to the next. (Gradients: plain
// colours take no uniforms at all.)
TEST_F(GlCalls, StateIsSetOnlyWhenItChanges) {
    auto c = canvas();
    // Radial gradients: their colour is never affine over a draw, so they
    // keep their uniforms rather than going into the vertices.
    const Paint dark = Paint::radial_gradient({50, 50}, 5, 100, Color::black(), Color::white());
    const Paint light = Paint::radial_gradient({50, 50}, 5, 100, Color::white(), Color::black());
    auto frame = [&] {
        for (int i = 0; i < 3; ++i) c.fill_path(rect(30.0f * static_cast<float>(i), 0, 10, 10), dark);
        c.fill_path(rect(0, 30, 10, 10), light);
        c.fill_path(rect(0, 60, 10, 10), light);
        ASSERT_TRUE(c.flush());
    };
    frame();
    EXPECT_EQ(count("DrawArrays"), 2u);
    for (auto& c : calls()) if (c.starts_with("Scissor")) ADD_FAILURE() << c;  // one draw a paint: fills and fringes in one list
    EXPECT_EQ(count("Uniform4fv"), 2u);
    EXPECT_EQ(count("BlendFuncSeparate"), 1u);
    EXPECT_EQ(count("BindTexture"), 3u);  // units 0 and 1 at the start, unit 1 at the end

    state().calls.clear();
    frame();
    // The program still holds the white paint from the last frame; the black
    // one is uploaded again.
    EXPECT_EQ(count("Uniform4fv"), 2u);
    EXPECT_EQ(count("Uniform1i"), 0u);   // samplers once per program
    EXPECT_EQ(count("Uniform2fv"), 0u);  // the view size did not change

    state().calls.clear();
    c.fill_path(rect(0, 60, 10, 10), light);
    ASSERT_TRUE(c.flush());
    EXPECT_EQ(count("Uniform4fv"), 0u);
}

// A long frame goes to GL in parts: a flush after every 128 steps, so a
// renderer working on other threads can start early.
TEST_F(GlCalls, LongFramesAreHandedOnInParts) {
    auto c = canvas();
    for (int i = 0; i < 300; ++i) {
        const Color shade = Color::rgb(static_cast<std::uint8_t>(i), 0, 0);
        c.fill_path(rect(static_cast<float>(i), 0, 10, 10), Paint::radial_gradient({0, 0}, 1, 10, shade, shade));
    }
    ASSERT_TRUE(c.flush());
    EXPECT_EQ(count("DrawArrays"), 300u);
    EXPECT_EQ(count("Flush"), 2u);
}

// Triangle lists in the same state that follow each other in the vertex
// list are drawn at once.
TEST_F(GlCalls, AdjoiningTriangleListsInOneStateJoin) {
    auto c = canvas();
    const vellum::renderer::Vertex tri[3] = {{0, 0, 0.5f, 1}, {10, 0, 0.5f, 1}, {0, 10, 0.5f, 1}};
    const auto flavor = Paint::color(Color::black()).flavor;
    for (int i = 0; i < 3; ++i) {
        c.render_triangles(tri, vellum::geometry::Transform2D::identity(), flavor, vellum::renderer::GlyphTexture::none());
    }
    ASSERT_TRUE(c.flush());
    EXPECT_EQ(count("DrawArrays"), 1u);
    EXPECT_TRUE(called("DrawArrays(4,0,9)"));
}

TEST_F(GlCalls, ClearRectScissorsInSignedArithmetic) {
    auto c = canvas();
    c.clear_rect(10, 20, 100, 50, Color{0.25f, 0.5f, 0.75f, 1.0f});
    c.clear_rect(100, 20, -50, 10, Color::black());  // right corner left of the left one
    c.clear_rect(0, 700, 10, 100, Color::black());   // reaches below the target
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(in_order({"Enable(3089)", "Scissor(10,650,100,50)", "ClearColor(0.25,0.5,0.75,1)", "Clear(17408)",
                          "Disable(3089)", "Scissor(100,690,0,10)", "Scissor(0,0,10,20)"}));
}

TEST_F(GlCalls, ConcaveFillStencilsThenFringesThenCovers) {
    auto c = canvas();
    Path star;
    star.move_to(50, 0);
    star.line_to(80, 90);
    star.line_to(0, 35);
    star.line_to(100, 35);
    star.line_to(20, 90);
    star.close();
    // The outline runs against the builders' way round, so the fill takes it
    // the other way: five left turns, an inner polygon of 5 vertices fanned
    // from their mean in 15, which the cover draws again (both faces) after
    // the fringe (a strip of 12, unrolled into 30).
    c.fill_path(star, Paint::color(Color::black()), vellum::renderer::FillRule::EvenOdd);
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(in_order({"Enable(2960)", "StencilFunc(519,0,255)", "StencilOpSeparate(1028,7680,7680,34055)",
                          "StencilOpSeparate(1029,7680,7680,34056)", "ColorMask(0,0,0,0)", "Disable(2884)",
                          "DrawArrays(4,0,15)", "StencilFunc(514,0,1)", "StencilOp(7680,7680,7680)",
                          "ColorMask(1,1,1,1)", "Enable(2884)", "DrawArrays(4,15,30)", "StencilFunc(517,0,1)",
                          "StencilOp(0,0,0)", "Disable(2884)", "DrawArrays(4,45,15)", "Disable(2960)"}));
}

// Each stencil stroke draws its core where the stencil is below its own
// mark, setting it to the mark, then its rim below the mark; the marks are
// cleared once, over all of them, when the frame ends.
TEST_F(GlCalls, StencilStrokesMarkTheStencilAndClearItOnce) {
    auto c = canvas();
    Path p;  // crosses itself
    p.move_to(10, 10);
    p.line_to(100, 100);
    p.line_to(100, 10);
    p.line_to(10, 100);
    const Color grey{0.0f, 0.0f, 0.0f, 0.5f};  // an opaque stroke needs no stencil
    c.stroke_path(p, Paint::color(grey), vellum::StrokeSettings::width(4));
    c.translate(200, 0);
    c.stroke_path(p, Paint::color(grey), vellum::StrokeSettings::width(4));
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(in_order({"Enable(2960)", "StencilFunc(516,1,255)", "StencilOp(7680,7680,7681)",
                          "DrawArrays(4,0,30)", "StencilOp(7680,7680,7680)", "DrawArrays(4,30,30)",
                          "StencilFunc(516,2,255)", "StencilOp(7680,7680,7681)", "DrawArrays(4,60,30)",
                          "StencilOp(7680,7680,7680)", "DrawArrays(4,90,30)", "Enable(3089)",
                          "Scissor(6,612,298,106)", "Clear(1024)", "Disable(3089)", "Disable(2960)"}));
    EXPECT_EQ(count("DrawArrays"), 4u);
    EXPECT_EQ(count("Clear(1024)"), 1u);
}

TEST_F(GlCalls, BrokenRenderTargetSkipsItsDrawsAndSaysSo) {
    auto c = canvas();
    auto image = c.create_image_empty(64, 64, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(image);
    state().statuses = {GL_FRAMEBUFFER_UNSUPPORTED, GL_FRAMEBUFFER_UNSUPPORTED};
    state().calls.clear();
    c.set_render_target(RenderTarget::of_image(*image));
    c.clear_rect(0, 0, 64, 64, Color::black());
    c.fill_path(rect(0, 0, 10, 10), Paint::color(Color::black()));
    c.set_render_target(RenderTarget::screen());
    c.clear_rect(0, 0, 5, 5, Color::white());
    auto result = c.flush();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, vellum::error::ErrorKind::Kind::RenderTargetError);
    EXPECT_EQ(result.error().text, "(36061) Framebuffer unsupported");
    // The packed depth-stencil was tried before giving up.
    EXPECT_TRUE(in_order({"RenderbufferStorage(36161,36168,64,64)", "RenderbufferStorage(36161,35056,64,64)"}));
    // Neither the image's clear nor its fill reached GL; the screen's clear did.
    EXPECT_FALSE(called("Scissor(0,656,64,64)"));
    EXPECT_FALSE(called("DrawArrays(4,0,6)"));
    EXPECT_TRUE(called("Scissor(0,715,5,5)"));

    // The failure is cached: no second build, the same error, still no drawing.
    state().calls.clear();
    c.set_render_target(RenderTarget::of_image(*image));
    c.clear_rect(0, 0, 64, 64, Color::black());
    EXPECT_FALSE(c.prepare_render_target(*image));
    result = c.flush();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text, "(36061) Framebuffer unsupported");
    EXPECT_FALSE(called("GenFramebuffers(1,p)"));
    EXPECT_FALSE(called("Clear(17408)"));
}

TEST_F(GlCalls, PackedDepthStencilRescuesAnIncompleteStencil) {
    auto c = canvas();
    auto image = c.create_image_empty(32, 16, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(image);
    state().statuses = {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT};
    EXPECT_TRUE(c.prepare_render_target(*image));
    EXPECT_TRUE(in_order({"RenderbufferStorage(36161,36168,32,16)", "RenderbufferStorage(36161,35056,32,16)"}));
    c.set_render_target(RenderTarget::of_image(*image));
    c.clear_rect(0, 0, 32, 16, Color::black());
    ASSERT_TRUE(c.flush());
    EXPECT_TRUE(called("Viewport(0,0,32,16)"));
    EXPECT_TRUE(called("Scissor(0,0,32,16)"));
}

TEST_F(GlCalls, StridedUploads) {
    const std::uint8_t grey[] = {1, 2, 9, 3, 4, 9};  // 2 × 2 with a stride of 3
    const auto source = vellum::image::ImageSource{vellum::image::ImageFormat::Gray8, 2, 2, 3, grey};
    {
        auto c = canvas();  // OpenGL ES 2: no row length, so the rows are repacked
        state().uploads.clear();
        ASSERT_TRUE(c.create_image(source, {}));
        ASSERT_EQ(state().uploads.size(), 1u);
        EXPECT_EQ(state().uploads[0], (std::vector<std::uint8_t>{1, 2, 3, 4}));
        EXPECT_TRUE(called("TexImage2D(3553,0,6409,2,2,0,6409,5121,p)"));  // luminance
    }
    state().reset();
    state().version = "4.5 (Compatibility Profile) Mesa";
    {
        auto c = canvas();  // desktop GL reads the stride itself
        ASSERT_TRUE(c.create_image(source, {}));
        EXPECT_TRUE(in_order({"PixelStorei(3314,3)", "TexSubImage2D(3553,0,0,0,2,2,6403,5121,p)", "PixelStorei(3314,0)"}));
    }
}

TEST_F(GlCalls, StaleImagesBindTextureZero) {
    auto c = canvas();
    auto live = c.create_image_empty(4, 4, vellum::image::ImageFormat::Rgba8, {});
    auto stale = c.create_image_empty(4, 4, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(live && stale);
    c.fill_path(rect(0, 0, 10, 10), Paint::image(*live, {0, 0}, {4, 4}, 0, 1));
    c.fill_path(rect(20, 0, 10, 10), Paint::image(*stale, {0, 0}, {4, 4}, 0, 1));
    c.delete_image(*stale);
    state().calls.clear();
    ASSERT_TRUE(c.flush());
    // The live image's texture for the first draw, texture 0 for the second.
    EXPECT_TRUE(in_order({"ActiveTexture(33984)", "DrawArrays(4,0,30)", "BindTexture(3553,0)", "DrawArrays(4,30,30)"}));
    EXPECT_FALSE(in_order({"DrawArrays(4,0,30)", "ActiveTexture(33985)", "DrawArrays(4,30,30)"}));
}

}  // namespace
