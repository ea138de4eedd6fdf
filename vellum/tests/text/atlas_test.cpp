// The skyline packer, the glyph atlas and text drawing on the canvas, against
// a back end that only records.
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "recording_renderer.hpp"
#include "vellum/text.hpp"
#include "vellum_dev/fonts.hpp"

namespace {

using vellum::BlendFactor;
using vellum::CompositeOperationState;
using vellum::StrokeSettings;
using vellum::error::ErrorKind;
using vellum::paint::Paint;
using vellum::paint::TextSettings;
using vellum::renderer::Command;
using vellum::renderer::CommandType;
using vellum::renderer::GlyphTextureType;
using vellum::renderer::RenderTarget;
using vellum::text::atlas::Atlas;
using vellum::text::atlas::Node;
using vellum_test::Recorded;

TEST(SkylinePacker, PlacesEachRectangleWhereItsTopIsLowest) {
    // Nodes below read as {x, top y, width}. In a 512-wide atlas each rectangle goes onto the
    // segment with the lowest top. The free remainder starts at 412 wide and shrinks to 262, which
    // is 512 - 250, after the third rectangle.
    Atlas atlas(512, 512);
    using Pos = std::optional<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(atlas.add_rect(100, 20), (Pos{{0, 0}}));
    EXPECT_EQ(atlas.add_rect(50, 30), (Pos{{100, 0}}));
    EXPECT_EQ(atlas.add_rect(100, 10), (Pos{{150, 0}}));
    // After three rectangles the tops are 20, 30, 10 and 0. The remaining tail at y 0 is the
    // lowest, so the 262-wide rectangle fills it exactly.
    EXPECT_EQ(atlas.nodes(), (std::vector<Node>{{0, 20, 100}, {100, 30, 50}, {150, 10, 100}, {250, 0, 262}}));
    // On top of the lowest segments; neighbours of equal height merge.
    EXPECT_EQ(atlas.add_rect(262, 10), (Pos{{250, 0}}));
    // The segment raised to 10 joins its neighbour that was already at 10, giving one segment 100
    // + 262 = 362 wide.
    EXPECT_EQ(atlas.nodes(), (std::vector<Node>{{0, 20, 100}, {100, 30, 50}, {150, 10, 362}}));
    // The tops are now 20, 30 and 10. The lowest is at x 150, so the 100-wide rectangle lands
    // there at y 10, not at x 0.
    EXPECT_EQ(atlas.add_rect(100, 5), (Pos{{150, 10}}));
    // 513 is wider than the 512-wide atlas, so no segment can hold it.
    EXPECT_EQ(atlas.add_rect(513, 1), Pos{});
    // 600 is taller than the atlas, so nothing is placed.
    EXPECT_EQ(atlas.add_rect(1, 600), Pos{});

    Atlas fresh(512, 512);
    EXPECT_EQ(fresh.add_rect(10, 512), Pos{});  // as tall as the atlas: never placed
    // Width 512 and height 511 still fit, which marks where the height limit lies next to the
    // refused 512.
    EXPECT_EQ(fresh.add_rect(512, 511), (Pos{{0, 0}}));
    // Widening from 512 to 600 appends a segment at x 512 and y 0, 600 - 512 = 88 wide.
    fresh.expand(600, 512);
    EXPECT_EQ(fresh.nodes().back(), (Node{512, 0, 88}));
    // Resetting drops every segment and leaves a single one at height 0 across the new width.
    fresh.reset(64, 64);
    EXPECT_EQ(fresh.nodes(), (std::vector<Node>{{0, 0, 64}}));
}

// Returns the command's variant payload as T, or nullptr when the command holds another kind, as
// std::get_if does.
template <class T>
const T* kind(const Command& c) {
    return std::get_if<T>(&c.cmd_type.value);
}

// A canvas that records into log, with the three interface fonts added to its text context. The
// counters scan whatever has been recorded since the last clear().
struct TextCanvas {
    Recorded log;
    vellum_test::TestCanvas canvas = vellum_test::make_canvas(&log);
    // The three font ids, picked by index through the face argument of settings().
    std::array<vellum::text::FontId, 3> fonts = *vellum_dev::add_interface_fonts(canvas.text_context());

    TextSettings settings(float size, std::size_t face = 0) { return TextSettings::make({fonts[face]}, size); }

    // Copies the recorded commands so a test can keep reading them after clear() flushes the
    // canvas.
    std::vector<Command> take() {
        std::vector<Command> out(canvas.commands().begin(), canvas.commands().end());
        return out;
    }
    // Counts the recorded commands for which predicate is true.
    std::size_t count(auto predicate) {
        std::size_t n = 0;
        for (const auto& c : canvas.commands()) n += predicate(c) ? 1 : 0;
        return n;
    }
    std::size_t triangles() {
        return count([](const Command& c) { return kind<CommandType::Triangles>(c) != nullptr; });
    }
    std::size_t fills() {
        return count([](const Command& c) {
            return kind<CommandType::ConvexFill>(c) != nullptr || kind<CommandType::ConcaveFill>(c) != nullptr;
        });
    }
    std::size_t target_switches() {
        return count([](const Command& c) { return kind<CommandType::SetRenderTarget>(c) != nullptr; });
    }
    // Flushing empties the command list, as the one-command checks after it show, so later counts
    // start from nothing. The flush result is discarded.
    void clear() { (void)canvas.flush(); }
};

TEST(CanvasText, ScaleIsQuantisedToTenths) {
    TextCanvas t;
    // Pairs of (canvas scale, expected text scale). The scale rounds to tenths, so 1.26 becomes
    // 1.3 and 1.24 becomes 1.2. It is capped at 7.0, so 20 gives 7.0, and it has a floor of 0.1,
    // so 0.01 gives 0.1.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {1.26f, 1.3f}, {1.24f, 1.2f}, {6.96f, 7.0f}, {20.0f, 7.0f},
                                             {0.01f, 0.1f}};
    for (const auto& [scale, q] : cases) {
        // Resetting restores the identity transform, so each case scales from 1.
        t.canvas.reset();
        t.canvas.scale(scale, scale);
        EXPECT_NEAR(t.canvas.text_scale(), q, 1e-6f) << scale;
    }
    t.canvas.reset();
    // The expected 2.6 is the quantised 1.3 times the 2.0 given to set_size. Scaling 2.52 and then
    // rounding would give 2.5, so the rounding happens before the multiply.
    t.canvas.set_size(800, 600, 2.0f);
    t.canvas.scale(1.26f, 1.26f);
    EXPECT_NEAR(t.canvas.text_scale(), 2.6f, 1e-6f);
}

TEST(CanvasText, GlyphsRasteriseOnceIntoTheAtlasWithAddedSamples) {
    TextCanvas t;
    // Flushing first means the commands counted next come only from this draw.
    t.clear();
    auto m = t.canvas.fill_text(100, 50, "I", Paint::color(vellum::color::Color::black()), t.settings(20));
    ASSERT_TRUE(m);
    const auto first = t.take();
    // Into the atlas image and back: clear the cell, eight additive samples,
    // then one triangles command on the screen.
    ASSERT_EQ(first.size(), 12u);
    // The first command switches to an image target, which the rest of the test treats as the
    // atlas texture.
    const auto* into = kind<CommandType::SetRenderTarget>(first[0]);
    ASSERT_TRUE(into && !into->target.is_screen());
    const vellum::image::ImageId atlas_image = *into->target.image;
    EXPECT_EQ(t.canvas.image_info(atlas_image)->width, 512u);
    // The atlas image uses nearest sampling.
    EXPECT_TRUE(t.canvas.image_info(atlas_image)->flags.contains(vellum::image::ImageFlags::NEAREST));
    ASSERT_NE(kind<CommandType::ClearRect>(first[1]), nullptr);
    const auto clear = t.canvas.verts()[first[1].triangles_verts->first + 1];  // (x + w, y + h)
    EXPECT_EQ(clear.y, 512.0f);  // the first cell sits at texel row 0
    // The blend state every sample must carry. Both source factors are SrcAlpha and both
    // destination factors are One, so each sample adds onto what the cell already holds.
    const CompositeOperationState add{BlendFactor::SrcAlpha, BlendFactor::SrcAlpha, BlendFactor::One,
                                      BlendFactor::One};
    // Commands 2 to 9 are the eight sample fills, each of them convex or concave.
    for (std::size_t i = 2; i < 10; ++i) {
        EXPECT_TRUE(kind<CommandType::ConvexFill>(first[i]) || kind<CommandType::ConcaveFill>(first[i])) << i;
        EXPECT_EQ(first[i].composite_operation, add) << i;
    }
    // Command 10 returns to the screen, so the glyph quads are drawn on the screen and not into
    // the atlas.
    EXPECT_EQ(kind<CommandType::SetRenderTarget>(first[10])->target, RenderTarget::screen());
    const Command& quads = first[11];
    ASSERT_NE(kind<CommandType::Triangles>(quads), nullptr);
    // The quads sample the atlas as an alpha mask, so the paint supplies the colour.
    EXPECT_EQ(quads.glyph_texture.type, GlyphTextureType::AlphaMask);
    EXPECT_EQ(quads.glyph_texture.id, atlas_image);
    // One glyph gives one quad: two triangles, six vertices.
    ASSERT_EQ(quads.triangles_verts->count, 6u);
    const auto v = t.canvas.verts()[quads.triangles_verts->first];
    EXPECT_EQ(v.u, 1.0f / 512.0f);  // the stored cell starts one texel in
    EXPECT_EQ(v.v, 1.0f / 512.0f);
    // Keeps the six vertices so the cached draw below can be compared with them position by
    // position.
    const auto quad_first = std::vector<vellum::renderer::Vertex>(
        t.canvas.verts().begin() + static_cast<std::ptrdiff_t>(quads.triangles_verts->first),
        t.canvas.verts().begin() + static_cast<std::ptrdiff_t>(quads.triangles_verts->first + 6));
    // The number of rastered glyph entries, to show that the second draw adds none.
    const std::size_t cached = t.canvas.glyph_atlas().rendered_glyphs().size();
    t.clear();

    // The second time: the same quads, nothing rasterised.
    ASSERT_TRUE(t.canvas.fill_text(100, 50, "I", Paint::color(vellum::color::Color::black()), t.settings(20)));
    // Only the triangles command is recorded: no target switch, clear or sample fills, because the
    // glyph is already in the atlas.
    ASSERT_EQ(t.canvas.commands().size(), 1u);
    const auto& again = t.canvas.commands()[0];
    EXPECT_EQ(again.glyph_texture.id, atlas_image);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& a = t.canvas.verts()[again.triangles_verts->first + i];
        EXPECT_EQ(a.x, quad_first[i].x);
        EXPECT_EQ(a.y, quad_first[i].y);
        EXPECT_EQ(a.u, quad_first[i].u);
        EXPECT_EQ(a.v, quad_first[i].v);
    }
    EXPECT_EQ(t.canvas.glyph_atlas().rendered_glyphs().size(), cached);
    // The cached draw creates no second texture.
    EXPECT_EQ(t.canvas.glyph_atlas().glyph_textures().size(), 1u);
}

TEST(CanvasText, SubpixelPensKeepTheirOwnEntriesAtOneWholePixel) {
    TextCanvas t;
    const Paint ink = Paint::color(vellum::color::Color::black());
    // The first draw at a whole-pixel pen rasters the glyph. The second draw after clear() hits
    // the cache and records only one triangles command.
    ASSERT_TRUE(t.canvas.fill_text(10.0f, 30, "l", ink, t.settings(20)));
    t.clear();
    ASSERT_TRUE(t.canvas.fill_text(10.0f, 30, "l", ink, t.settings(20)));
    const float x_whole = t.canvas.verts()[t.canvas.commands()[0].triangles_verts->first].x;
    t.clear();
    // Pen 10.26 has sub-pixel tenth 3, which is not the cached tenth 0, so a second raster entry
    // is made.
    ASSERT_TRUE(t.canvas.fill_text(10.26f, 30, "l", ink, t.settings(20)));
    EXPECT_EQ(t.canvas.glyph_atlas().rendered_glyphs().size(), 2u);
    std::set<int> tenths;
    for (const auto& [id, glyph] : t.canvas.glyph_atlas().rendered_glyphs()) tenths.insert(id.subpixel_location);
    EXPECT_EQ(tenths, (std::set<int>{0, 3}));
    const Command& last = t.canvas.commands().back();
    // The quad starts at the same x as the 10.0 draw. The 0.26 offset is carried by the separate
    // raster entry, not by moving the quad.
    EXPECT_EQ(t.canvas.verts()[last.triangles_verts->first].x, x_whole);
}

TEST(CanvasText, SizesAbove92DrawAsOutlines) {
    struct Case {
        float size;
        float scale;
        bool atlas;
    };
    // The cutoff applies to the settings' size, not to size times scale. 92 at scale 2 (184
    // effective) still uses the atlas, while 92.5 at scale 0.5 (46.25 effective) draws outlines.
    const Case cases[] = {{92.0f, 1.0f, true}, {92.5f, 1.0f, false}, {92.0f, 2.0f, true}, {92.5f, 0.5f, false},
                          {12.0f, 3.0f, true}};
    for (const auto& c : cases) {
        // A new canvas for each case, so the glyph cache starts empty and every case rasters its
        // own glyphs.
        TextCanvas t;
        t.clear();
        t.canvas.scale(c.scale, c.scale);
        ASSERT_TRUE(t.canvas.fill_text(10, 200, "Ok", Paint::color(vellum::color::Color::black()), t.settings(c.size)));
        if (c.atlas) {
            // Two glyphs in "Ok": one triangles command, 2 × 8 = 16 sample fills, and two
            // switches, into the atlas and back.
            EXPECT_EQ(t.triangles(), 1u) << c.size << " at " << c.scale;
            EXPECT_EQ(t.fills(), 16u) << c.size << " at " << c.scale;
            EXPECT_EQ(t.target_switches(), 2u) << c.size << " at " << c.scale;
        } else {
            EXPECT_EQ(t.triangles(), 0u) << c.size << " at " << c.scale;
            // The outline path gives one fill per glyph, 2 in all, with no atlas work and nothing
            // cached.
            EXPECT_EQ(t.fills(), 2u) << c.size << " at " << c.scale;
            EXPECT_EQ(t.target_switches(), 0u) << c.size << " at " << c.scale;
            EXPECT_TRUE(t.canvas.glyph_atlas().rendered_glyphs().empty());
        }
    }
}

TEST(CanvasText, FullTexturesStartAnother) {
    TextCanvas t;
    // Many glyphs at size 92, enough to overflow a single 512-square texture.
    const auto m = t.canvas.fill_text(0, 90, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@%&WMQ",
                                      Paint::color(vellum::color::Color::black()), t.settings(92));
    ASSERT_TRUE(m);
    const auto& textures = t.canvas.glyph_atlas().glyph_textures();
    ASSERT_GE(textures.size(), 2u);
    // One triangles command per texture the run touched, each on its own.
    std::vector<vellum::image::ImageId> used;
    // Collects the texture of each triangles command in the order they were recorded.
    for (const auto& c : t.canvas.commands()) {
        if (kind<CommandType::Triangles>(c)) used.push_back(c.glyph_texture.id);
    }
    ASSERT_EQ(used.size(), textures.size());
    // The draws follow the order in which the textures were created, one texture for each draw.
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(used[i], textures[i].image_id);
}

TEST(CanvasText, OversizeGlyphFailsAndRestoresTheTarget) {
    TextCanvas t;
    // A 64 × 64 image to act as the caller's own render target.
    auto target = t.canvas.create_image_empty(64, 64, vellum::image::ImageFormat::Rgba8, {});
    ASSERT_TRUE(target);
    t.canvas.set_render_target(RenderTarget::of_image(*target));
    // A stroke of 600 pads every cell by 300 texels on each side.
    auto m = t.canvas.stroke_text(10, 50, "AB", Paint::color(vellum::color::Color::black()), t.settings(20),
                                  StrokeSettings::width(600.0f));
    // The padded cells cannot fit in the atlas, so the draw fails with FontSizeTooLargeForAtlas.
    ASSERT_FALSE(m);
    EXPECT_EQ(m.error().kind, ErrorKind::Kind::FontSizeTooLargeForAtlas);
    // After the failure the caller's image is still the current target.
    EXPECT_EQ(t.canvas.render_target(), RenderTarget::of_image(*target));
    // The failure leaves no cached glyph and creates no texture.
    EXPECT_TRUE(t.canvas.glyph_atlas().rendered_glyphs().empty());
    EXPECT_TRUE(t.canvas.glyph_atlas().glyph_textures().empty());
    // The same text fills fine, and the target stays the caller's.
    ASSERT_TRUE(t.canvas.fill_text(10, 50, "AB", Paint::color(vellum::color::Color::black()), t.settings(20)));
    EXPECT_EQ(t.canvas.render_target(), RenderTarget::of_image(*target));
}

TEST(CanvasText, RunsOfEachFontRecordTheirOwnTriangles) {
    TextCanvas t;
    auto s = TextSettings::make({t.fonts[0], t.fonts[1]}, 20.0f);
    // Two fonts are listed. The string's Latin and Hebrew parts end up as two runs, each with its
    // own triangles command.
    ASSERT_TRUE(t.canvas.fill_text(10, 50, "Hi \u05e9\u05dc\u05d5\u05dd", Paint::color(vellum::color::Color::black()), s));
    EXPECT_EQ(t.triangles(), 2u);
}

TEST(CanvasText, ControlCharactersAreLaidOutButNotDrawn) {
    TextCanvas t;
    t.clear();
    auto m = t.canvas.fill_text(10, 50, "a\tb", Paint::color(vellum::color::Color::black()), t.settings(20));
    ASSERT_TRUE(m);
    // The tab still takes a layout slot, giving three glyphs.
    EXPECT_EQ(m->glyphs.size(), 3u);
    std::size_t quads = 0;
    for (const auto& c : t.canvas.commands()) {
        // Six vertices per quad, so dividing by 6 counts the glyphs actually drawn.
        if (kind<CommandType::Triangles>(c)) quads += c.triangles_verts->count / 6;
    }
    EXPECT_EQ(quads, 2u);
    // Only the two drawn glyphs get raster entries; the tab has none.
    EXPECT_EQ(t.canvas.glyph_atlas().rendered_glyphs().size(), 2u);
}

TEST(CanvasText, MeasureAgreesWithDrawUnderAnyScale) {
    for (float scale : {1.0f, 1.26f, 3.0f}) {
        TextCanvas t;
        // Translating and then scaling makes the layout run under a non-identity transform.
        t.canvas.translate(30, 40);
        t.canvas.scale(scale, scale);
        auto s = t.settings(24, 2);
        // Middle baseline and centre alignment both shift the origin, so they are part of what
        // must agree.
        s.text_baseline = vellum::paint::Baseline::Middle;
        s.text_align = vellum::paint::Align::Center;
        // Measuring and drawing from the same point and settings must give identical boxes and
        // glyph lists.
        auto measured = t.canvas.measure_text(5, 7, "Measure me", s);
        auto drawn = t.canvas.fill_text(5, 7, "Measure me", Paint::color(vellum::color::Color::black()), s);
        ASSERT_TRUE(measured && drawn);
        EXPECT_EQ(measured->x, drawn->x);
        EXPECT_EQ(measured->y, drawn->y);
        EXPECT_EQ(measured->width, drawn->width);
        EXPECT_EQ(measured->height, drawn->height);
        EXPECT_EQ(measured->glyphs, drawn->glyphs);
        // User units: about the width at scale 1, whatever the scale.
        EXPECT_NEAR(measured->width, TextCanvas().canvas.measure_text(0, 0, "Measure me", s)->width, 2.0f);
    }
}

TEST(CanvasText, EmptyTextRecordsNothing) {
    TextCanvas t;
    t.clear();
    auto m = t.canvas.fill_text(10, 50, "", Paint::color(vellum::color::Color::black()), t.settings(20));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->glyphs.empty());
    EXPECT_EQ(m->width, 0.0f);
    // Empty text succeeds with zero width and records no command at all.
    EXPECT_TRUE(t.canvas.commands().empty());
    TextCanvas none;
    auto missing = none.canvas.fill_text(0, 0, "x", Paint::color(vellum::color::Color::black()), TextSettings{});
    EXPECT_TRUE(missing);  // no font listed: the context's first font is the fallback
}

TEST(CanvasText, FlushKeepsThePersistentAtlas) {
    TextCanvas t;
    ASSERT_TRUE(t.canvas.fill_text(10, 50, "keep", Paint::color(vellum::color::Color::black()), t.settings(20)));
    const std::size_t glyphs = t.canvas.glyph_atlas().rendered_glyphs().size();
    ASSERT_TRUE(t.canvas.flush());
    EXPECT_EQ(t.canvas.glyph_atlas().rendered_glyphs().size(), glyphs);
    // After a flush no ephemeral atlas is left, while the persistent atlas keeps its entries.
    EXPECT_EQ(t.canvas.ephemeral_glyph_atlas(), nullptr);
    // The recording back end saw no image deletion, so the persistent atlas texture survives the
    // flush.
    EXPECT_EQ(t.log.deletes, 0);
}

}  // namespace
