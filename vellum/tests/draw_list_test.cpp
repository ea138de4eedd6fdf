// The frame as the OpenGL renderer draws it: every pass of every command as
// a draw with its whole state, triangle lists joined where they share it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vellum/paint.hpp"
#include "vellum/renderer/opengl/draw_list.hpp"

namespace {

using vellum::renderer::Command;
using vellum::renderer::CommandType;
using vellum::renderer::Drawable;
using vellum::renderer::Frame;
using vellum::renderer::Vertex;
using vellum::renderer::VertexRange;
using vellum::renderer::opengl::draw_list::Draw;
using vellum::renderer::opengl::draw_list::DrawList;
using vellum::renderer::opengl::draw_list::StencilUse;
using vellum::renderer::params::Params;

std::vector<Draw> draws_of(const DrawList& list) {
    std::vector<Draw> out;
    for (const auto& step : list.steps()) {
        if (const auto* d = std::get_if<Draw>(&step)) out.push_back(*d);
    }
    return out;
}

Params paint(float threshold) {
    Params p;
    p.shaderType = 5;
    p.strokeThr = threshold;
    p.strokeMult = 1.0f;
    return p;
}

// A 10 × 10 square at x as a strip of four vertices (its first three are
// a triangle of it).
void add_square(std::vector<Vertex>& verts, float x) {
    for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 10.0f}}) {
        verts.push_back({x + dx, dy, 0.5f, 1.0f});
    }
}

// A concave fill stencils its fills, fringes its strips outside and covers
// inside over its fills again; a stencil stroke draws its strips as core
// and rim under its mark, which is cleared over their box when the frame
// ends. Only the core, whose threshold can discard, keeps the program with
// the discard.
TEST(DrawList, ConcaveFillsAndStencilStrokesTakeTheirPasses) {
    const std::vector<Vertex> verts(20, Vertex{1, 1, 0.5f, 1.0f});
    const std::vector<Drawable> drawables = {{VertexRange{0, 6}, VertexRange{6, 4}}, {std::nullopt, VertexRange{10, 6}}};
    Command concave(CommandType{CommandType::ConcaveFill{Params::stencil(), paint(-1.0f)}});
    concave.drawables_count = 1;
    concave.triangles_verts = VertexRange{16, 4};
    concave.fill_rule = vellum::renderer::FillRule::EvenOdd;
    Command stroke(CommandType{CommandType::StencilStroke{paint(-1.0f), paint(0.9980392f)}});
    stroke.drawables_first = 1;
    stroke.drawables_count = 1;
    const std::vector<Command> commands = {concave, stroke};
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    const auto draws = draws_of(list);
    struct Want {
        StencilUse stencil;
        std::size_t first;  // in the index list, where strips are unrolled into triangles
        std::size_t count;
        bool no_discard;
    };
    const Want want[] = {
        {StencilUse::Winding, 0, 6, true},     {StencilUse::Outside, 6, 6, true},
        {StencilUse::Inside, 12, 6, true},     {StencilUse::StrokeCore, 18, 12, false},
        {StencilUse::StrokeRim, 30, 12, true},
    };
    ASSERT_EQ(draws.size(), std::size(want));
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].stencil, want[i].stencil);
        EXPECT_EQ(draws[i].first, want[i].first);
        EXPECT_EQ(draws[i].count, want[i].count);
        EXPECT_EQ(draws[i].shortcuts.no_discard, want[i].no_discard);
    }
    EXPECT_EQ(draws[1].mask, 1);  // even-odd
    EXPECT_EQ(draws[3].mark, 1);
    EXPECT_EQ(draws[4].mark, 1);
    // The stroke's mark is cleared over its strips' box, not drawn again.
    ASSERT_EQ(list.steps().size(), draws.size() + 1);
    const auto* clear = std::get_if<vellum::renderer::opengl::draw_list::ClearStencil>(&list.steps().back());
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->box, (vellum::geometry::Bounds{1, 1, 1, 1}));
}

// Every stencil stroke of a frame gets a higher mark, so none needs the
// stencil cleared after it; the marks are cleared only where something
// needs the zeros: under a concave fill over them, before a command run as
// it is (a clear, a change of target), when the 255 marks run out and when
// the frame ends.
TEST(DrawList, StrokeMarksAreClearedOnlyWhereTheZerosAreNeeded) {
    using vellum::renderer::opengl::draw_list::ClearStencil;
    std::vector<Vertex> verts;
    std::vector<Drawable> drawables;
    std::vector<Command> commands;
    auto place = [&](Command c, float x) {
        const std::size_t first = verts.size();
        add_square(verts, x);
        drawables.push_back({VertexRange{first, 3}, VertexRange{first, 4}});
        c.drawables_first = drawables.size() - 1;
        c.drawables_count = 1;
        commands.push_back(c);
    };
    const Command stroke(CommandType{CommandType::StencilStroke{paint(-1.0f), paint(0.9980392f)}});
    const Command concave(CommandType{CommandType::ConcaveFill{Params::stencil(), paint(-1.0f)}});
    Command clear(CommandType{CommandType::ClearRect{}});
    place(stroke, 0);      // mark 1
    place(stroke, 100);    // mark 2
    place(concave, 200);   // clear of the marks: no clear
    place(concave, 0);     // over mark 1: cleared over its box first, which takes mark 1 away
    place(stroke, 300);    // mark 3: mark 2 is still down
    commands.push_back(clear);  // the marks still down go before it
    place(stroke, 0);      // mark 1 again
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    std::vector<std::string> seen;
    for (const auto& step : list.steps()) {
        if (const auto* d = std::get_if<Draw>(&step)) {
            if (d->stencil == StencilUse::StrokeCore) seen.push_back("stroke " + std::to_string(d->mark));
            if (d->stencil == StencilUse::Winding) seen.push_back("fill");
        } else if (const auto* c = std::get_if<ClearStencil>(&step)) {
            seen.push_back("clear " + std::to_string(static_cast<int>(c->box.minx)) + ".." +
                           std::to_string(static_cast<int>(c->box.maxx)));
        } else {
            seen.push_back("command");
        }
    }
    const std::vector<std::string> want = {"stroke 1", "stroke 2",  "fill",     "clear 0..10", "fill",
                                           "stroke 3", "clear 100..310", "command", "stroke 1",  "clear 0..10"};
    EXPECT_EQ(seen, want);

    // 256 strokes: the marks run out after 255 and start again at 1.
    verts.clear();
    drawables.clear();
    commands.clear();
    for (int k = 0; k < 256; ++k) place(stroke, static_cast<float>(k));
    list.build(Frame{verts, drawables, commands}, true);
    std::size_t clears = 0;
    std::vector<int> marks;
    for (const auto& step : list.steps()) {
        if (std::holds_alternative<ClearStencil>(step)) ++clears;
        if (const auto* d = std::get_if<Draw>(&step); d && d->stencil == StencilUse::StrokeCore) marks.push_back(d->mark);
    }
    ASSERT_EQ(marks.size(), 256u);
    EXPECT_EQ(marks[254], 255);
    EXPECT_EQ(marks[255], 1);
    EXPECT_EQ(clears, 2u);
}

// Triangle lists that meet in the vertex list and share their state join; a
// part-triangle at the end of a list is left out so nothing shifts; another
// blend mode starts a new draw; coordinates that could make the stroke mask
// negative keep the discard.
TEST(DrawList, ListsJoinOnlyWhereTheyMeetInTheSameState) {
    std::vector<Vertex> verts(16, Vertex{1, 1, 0.5f, 1.0f});
    verts[13].v = -3.0f;
    const std::vector<Drawable> drawables;
    std::vector<Command> commands;
    // A gradient paint: not a plain colour, so draws join only in order.
    Params gradient = paint(-1.0f);
    gradient.shaderType = 0;
    for (const VertexRange r : {VertexRange{0, 3}, VertexRange{3, 7}, VertexRange{10, 3}, VertexRange{13, 3}}) {
        Command c(CommandType{CommandType::Triangles{gradient}});
        c.triangles_verts = r;
        commands.push_back(c);
    }
    commands[2].composite_operation.src_rgb = vellum::BlendFactor::SrcAlpha;
    commands[3].composite_operation.src_rgb = vellum::BlendFactor::SrcAlpha;
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].first, 0u);
    EXPECT_EQ(draws[0].count, 9u);
    EXPECT_EQ(draws[1].first, 9u);
    EXPECT_TRUE(draws[1].shortcuts.no_discard);
    EXPECT_FALSE(draws[2].shortcuts.no_discard);
}

// A colour paint with no scissor, as the canvas records it.
Params plain(float red) {
    Params p = paint(-1.0f);
    p.scissorExt = {1.0f, 1.0f};
    p.scissorScale = {1.0f, 1.0f};
    p.innerCol = {red, 0.0f, 0.0f, 1.0f};
    return p;
}

// A colour paint that lets what lies under it show: stencil strokes keep
// their passes.
Params see_through(float red) {
    Params p = plain(red);
    p.innerCol[3] = 0.5f;
    return p;
}

// A frame of convex fills, each one triangle 10 wide at its own x.
struct Triangles {
    std::vector<Vertex> verts;
    std::vector<Drawable> drawables;
    std::vector<Command> commands;

    void fill(float x, const Params& params) {
        drawables.push_back({VertexRange{verts.size(), 3}, std::nullopt});
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}}) {
            verts.push_back({x + dx, dy, 0.5f, 1.0f});
        }
        Command c(CommandType{CommandType::ConvexFill{params}});
        c.drawables_first = drawables.size() - 1;
        c.drawables_count = 1;
        commands.push_back(c);
    }
    Frame frame() const { return Frame{verts, drawables, commands}; }
};

// Plain-colour draws join one batch whatever their colours, carrying each
// colour in its vertices; a later one moves ahead of draws in between only
// when its box is clear of theirs, and otherwise starts a batch of its own.
TEST(DrawList, PlainColoursJoinAndMoveAheadOnlyPastDrawsTheyCannotTouch) {
    Triangles recorded;
    auto fill = [&](float x, const Params& params) { recorded.fill(x, params); };
    Params gradient = plain(0.0f);
    gradient.shaderType = 0;
    fill(0, plain(0.25f));    // a: opens a batch
    fill(100, gradient);      // g: not plain
    fill(20, plain(0.5f));    // b: clear of g, joins a's batch
    fill(105, plain(0.75f));  // c: under g, must follow it
    DrawList list;
    list.build(recorded.frame(), true);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[0].shortcuts.plain_colour);
    EXPECT_EQ(draws[0].count, 6u);
    EXPECT_FALSE(draws[1].shortcuts.plain_colour);
    EXPECT_TRUE(draws[2].shortcuts.plain_colour);
    EXPECT_EQ(draws[2].count, 3u);
    auto vertex = [&](const Draw& d, std::size_t k) { return list.stream()[list.indices()[d.first + k]]; };
    EXPECT_EQ(vertex(draws[0], 0).r, 0.25f);
    EXPECT_EQ(vertex(draws[0], 3).r, 0.5f);
    EXPECT_EQ(vertex(draws[0], 3).x, 20.0f);
    EXPECT_EQ(vertex(draws[2], 0).r, 0.75f);
    EXPECT_EQ(vertex(draws[1], 0).x, 100.0f);
}

// Under a scissor a plain colour keeps only the scissor in its uniforms, so
// draws under the same scissor join whatever their colours, and only those.
TEST(DrawList, PlainColoursUnderOneScissorJoin) {
    Triangles recorded;
    auto fill = [&](float x, const Params& params) { recorded.fill(x, params); };
    auto scissored = [](float red) {
        Params p = plain(red);
        p.scissorMat = {1, 0, 0, 0, 0, 1, 0, 0, -50, -50, 1, 0};
        p.scissorExt = {40.0f, 40.0f};
        p.paintMat[8] = red;  // the paint's own uniforms differ from draw to draw
        return p;
    };
    fill(0, scissored(0.25f));
    fill(20, scissored(0.5f));  // joins: same scissor, another colour
    fill(40, plain(0.75f));     // no scissor: a draw of its own
    DrawList list;
    list.build(recorded.frame(), true);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(draws[0].shortcuts.plain_colour);
    EXPECT_FALSE(draws[0].shortcuts.no_scissor);
    EXPECT_EQ(draws[0].count, 6u);
    const auto& u = draws[0].uniforms.values;
    EXPECT_EQ(u[8], -50.0f);   // the scissor matrix
    EXPECT_EQ(u[32], 40.0f);   // and extent stay
    EXPECT_EQ(u[20], 0.0f);    // the paint matrix goes
    EXPECT_EQ(u[24], 0.0f);    // and so does the colour, which the vertices carry
    EXPECT_EQ(list.stream()[list.indices()[draws[0].first + 3]].r, 0.5f);
    EXPECT_TRUE(draws[1].shortcuts.no_scissor);
}

// A scissor 80 wide and high around (50, 5), edges a pixel wide.
Params scissored(Params p) {
    p.scissorMat = {1, 0, 0, 0, 0, 1, 0, 0, -50, -5, 1, 0};
    p.scissorExt = {40.0f, 40.0f};
    p.scissorScale = {1.0f, 1.0f};
    return p;
}

// A stencil stroke is drawn in one plain pass where the stencil cannot
// change its pixels: an opaque colour, blended source-over, with no scissor
// or wholly where the scissor's mask is 1. Any draw lying wholly there
// leaves the scissor out, so it joins draws without one.
TEST(DrawList, OpaqueStrokesAndDrawsWithinTheirScissorSkipWhatCannotChangeThem) {
    Params gradient = plain(0.5f);
    gradient.shaderType = 0;
    struct Case {
        const char* what;
        Params paint;
        float x;
        bool additive;
        bool one_pass;
    };
    const Case cases[] = {
        {"opaque", plain(0.5f), 30, false, true},
        {"see-through", see_through(0.5f), 30, false, false},
        {"opaque, added", plain(0.5f), 30, true, false},
        {"gradient", gradient, 30, false, false},
        {"opaque, inside the scissor", scissored(plain(0.5f)), 30, false, true},
        {"opaque, across the scissor's edge", scissored(plain(0.5f)), 85, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> verts;
        add_square(verts, c.x);
        const std::vector<Drawable> drawables = {{std::nullopt, VertexRange{0, 4}}};
        Params core = c.paint;
        core.strokeThr = 0.9980392f;
        Command stroke(CommandType{CommandType::StencilStroke{c.paint, core}});
        stroke.drawables_count = 1;
        if (c.additive) {
            stroke.composite_operation = {vellum::BlendFactor::SrcAlpha, vellum::BlendFactor::SrcAlpha,
                                          vellum::BlendFactor::One, vellum::BlendFactor::One};
        }
        const std::vector<Command> commands = {stroke};
        DrawList list;
        list.build(Frame{verts, drawables, commands}, true);
        const auto draws = draws_of(list);
        ASSERT_EQ(draws.size(), c.one_pass ? 1u : 2u);
        if (c.one_pass) {
            EXPECT_EQ(draws[0].stencil, StencilUse::None);
            EXPECT_TRUE(draws[0].shortcuts.plain_colour);
            EXPECT_TRUE(draws[0].shortcuts.no_scissor);
            EXPECT_EQ(list.steps().size(), 1u);  // no marks to clear
        } else {
            EXPECT_EQ(draws[0].stencil, StencilUse::StrokeCore);
        }
    }

    Triangles recorded;
    recorded.fill(30, scissored(plain(0.25f)));   // inside: joins the unscissored fill after it
    recorded.fill(60, plain(0.5f));
    recorded.fill(85, scissored(plain(0.75f)));   // across the edge: keeps its scissor
    DrawList list;
    list.build(recorded.frame(), true);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(draws[0].shortcuts.no_scissor);
    EXPECT_EQ(draws[0].count, 6u);
    EXPECT_FALSE(draws[1].shortcuts.no_scissor);
}

// A strip becomes GL's own triangles, as indices: every second one with its
// first two vertices swapped, so all keep the strip's facing.
TEST(DrawList, StripsUnrollInGlsOrder) {
    std::vector<Vertex> verts;
    for (int i = 0; i < 5; ++i) verts.push_back({static_cast<float>(i), static_cast<float>(i % 2), 0.5f, 1.0f});
    const std::vector<Drawable> drawables = {{std::nullopt, VertexRange{0, 5}}};
    Command stroke(CommandType{CommandType::Stroke{paint(-1.0f)}});
    stroke.drawables_count = 1;
    const std::vector<Command> commands = {stroke};
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    EXPECT_EQ(list.stream().size(), 5u);  // each vertex once
    ASSERT_EQ(list.indices().size(), 9u);
    const float order[] = {0, 1, 2, 2, 1, 3, 2, 3, 4};
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(list.stream()[list.indices()[k]].x, order[k]) << k;
}

// The shader's box fraction at a point, worked out from the uniforms as the
// fragment stage does.
float box_fraction(const vellum::renderer::params::UniformArray& u, float x, float y) {
    const auto& v = u.values;
    const float px = v[12] * x + v[16] * y + v[20];
    const float py = v[13] * x + v[17] * y + v[21];
    const float dx = std::abs(px) - (v[36] - v[38]);
    const float dy = std::abs(py) - (v[37] - v[38]);
    const float sd = std::min(std::max(dx, dy), 0.0f) + std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) - v[38];
    return std::clamp((sd + v[39] * 0.5f) / v[39], 0.0f, 1.0f);
}

// A gradient whose fraction is affine over a draw's vertices carries it in
// them (the shader clamps it), and only then: a linear gradient anywhere,
// a box gradient on one side of its box, but not a radial gradient around
// its centre or a box gradient across a corner.
TEST(DrawList, GradientsCarryTheirFractionInTheVerticesOnlyWhereItIsAffine) {
    using vellum::paint::GradientColors;
    using vellum::paint::PaintFlavor;
    const auto two = GradientColors::two_stop(vellum::color::Color::white(), vellum::color::Color{});
    struct Case {
        const char* name;
        PaintFlavor flavor;
        float x0, y0, x1, y1;  // the quad the gradient fills
        bool straight;
        bool plain;  // the colour itself affine: the vertices carry it
    };
    const Case cases[] = {
        {"linear, down", PaintFlavor{PaintFlavor::LinearGradient{{0, 0}, {0, 100}, two}}, -1, -1, 200, 300, true, false},
        {"linear, within its ends", PaintFlavor{PaintFlavor::LinearGradient{{0, 0}, {0, 100}, two}}, 0, 10, 200, 90,
         true, true},
        {"linear, slanted", PaintFlavor{PaintFlavor::LinearGradient{{10, 5}, {90, 60}, two}}, 0, 0, 120, 80, true, false},
        {"box, right side", PaintFlavor{PaintFlavor::BoxGradient{0, 0, 100, 100, 0, 10, two}}, 60, 45, 120, 55, true, false},
        {"box, across a corner", PaintFlavor{PaintFlavor::BoxGradient{0, 0, 100, 100, 4, 10, two}}, 80, 80, 120, 120,
         false, false},
        {"radial, around the centre", PaintFlavor{PaintFlavor::RadialGradient{{50, 50}, 10, 40, two}}, 0, 0, 100, 100,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Params p = Params::make(nullptr, vellum::geometry::Transform2D::identity(), c.flavor,
                                      vellum::renderer::GlyphTextureType::None, vellum::Scissor{}, 1.0f,
                                      1.0f, -1.0f);
        const std::vector<Vertex> verts = {{c.x0, c.y0, 0.5f, 1.0f}, {c.x1, c.y0, 0.5f, 1.0f},
                                           {c.x1, c.y1, 0.5f, 1.0f}, {c.x0, c.y0, 0.5f, 1.0f},
                                           {c.x1, c.y1, 0.5f, 1.0f}, {c.x0, c.y1, 0.5f, 1.0f}};
        const std::vector<Drawable> drawables = {{VertexRange{0, 6}, std::nullopt}};
        Command fill(CommandType{CommandType::ConvexFill{p}});
        fill.drawables_count = 1;
        const std::vector<Command> commands = {fill};
        DrawList list;
        list.build(Frame{verts, drawables, commands}, true);
        const auto draws = draws_of(list);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].shortcuts.straight_fraction, c.straight && !c.plain);
        EXPECT_EQ(draws[0].shortcuts.plain_colour, c.plain);
        const auto& s = list.stream();
        if (c.plain) {
            // White to clear: every channel is 1 - f.
            const auto uniforms = vellum::renderer::params::UniformArray::from(p);
            for (const std::size_t k : {0u, 1u, 2u, 5u}) {
                const float f = box_fraction(uniforms, verts[k].x, verts[k].y);
                EXPECT_NEAR(s[k].r, 1.0f - f, 1e-5f) << k;
                EXPECT_NEAR(s[k].a, 1.0f - f, 1e-5f) << k;
            }
            continue;
        }
        if (!c.straight) continue;
        // The vertices' fractions, interpolated and clamped, give the
        // shader's fraction at every point between them.
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const float a = static_cast<float>(i) / 8.0f;
                const float b = static_cast<float>(j) / 8.0f;
                const float x = c.x0 + (c.x1 - c.x0) * a;
                const float y = c.y0 + (c.y1 - c.y0) * b;
                // Bilinear over the quad is the affine function itself.
                const float f = (1 - a) * (1 - b) * s[0].r + a * (1 - b) * s[1].r + a * b * s[2].r +
                                (1 - a) * b * s[5].r;
                EXPECT_NEAR(std::clamp(f, 0.0f, 1.0f), box_fraction(draws[0].uniforms, x, y), 1e-4f) << x << "," << y;
            }
        }
    }
}

// Whatever the mix of draws, the list draws every triangle of every
// command, keeps each command's passes in order, moves nothing across a
// command run as it is, and changes the order of two commands only where
// their boxes lie apart: a randomised sweep of plain colours, gradients,
// concave fills, stencil strokes and clears over a small target, so that
// boxes often meet.
TEST(DrawList, ReorderingOnlyEverPassesDrawsThatCannotTouch) {
    std::uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<Vertex> verts;
        std::vector<Drawable> drawables;
        std::vector<Command> commands;
        std::vector<vellum::geometry::Bounds> boxes;
        // A command's vertices carry its number in v (any v >= 0 keeps the
        // stroke mask positive), so each drawn triangle tells whose it is.
        auto place = [&](Command c) {
            const float id = static_cast<float>(commands.size());
            const float x = next() * 300.0f;
            const float y = next() * 200.0f;
            const float w = 2.0f + next() * 60.0f;
            const float h = 2.0f + next() * 60.0f;
            const std::size_t first = verts.size();
            for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
                verts.push_back({x + dx, y + dy, 0.5f, 1.0f + id});
            }
            drawables.push_back({VertexRange{first, 3}, VertexRange{first, 4}});
            c.drawables_first = drawables.size() - 1;
            c.drawables_count = 1;
            commands.push_back(c);
            boxes.push_back({x, y, x + w, y + h});
        };
        Params gradient = plain(0.5f);
        gradient.shaderType = 0;  // a gradient without a feather: not a plain colour
        for (int k = 0; k < 150; ++k) {
            const float pick = next();
            if (pick < 0.45f) {
                place(Command(CommandType{CommandType::ConvexFill{plain(next())}}));
            } else if (pick < 0.6f) {
                place(Command(CommandType{CommandType::ConvexFill{gradient}}));
            } else if (pick < 0.75f) {
                place(Command(CommandType{CommandType::ConcaveFill{Params::stencil(), plain(next())}}));
            } else if (pick < 0.97f) {
                place(Command(CommandType{CommandType::StencilStroke{see_through(next()), paint(0.9980392f)}}));
            } else {
                commands.push_back(Command(CommandType{CommandType::ClearRect{}}));
                boxes.push_back({0, 0, 1e6f, 1e6f});
            }
        }
        DrawList list;
        list.build(Frame{verts, drawables, commands}, true);

        // Where each command's triangles (and each clear) come in the run.
        const std::size_t n = commands.size();
        std::vector<std::size_t> earliest(n, SIZE_MAX), latest(n, 0), triangles(n, 0);
        std::size_t at = 0;
        std::size_t next_clear = 0;  // the commands run as they are come in order
        for (const auto& step : list.steps()) {
            if (const auto* d = std::get_if<Draw>(&step)) {
                for (std::size_t i = d->first; i + 2 < d->first + d->count + 1 && i < d->first + d->count; i += 3) {
                    const auto id = static_cast<std::size_t>(list.stream()[list.indices()[i]].v - 1.0f);
                    ASSERT_LT(id, n);
                    earliest[id] = std::min(earliest[id], at);
                    latest[id] = std::max(latest[id], at);
                    ++triangles[id];
                    ++at;
                }
            } else if (std::holds_alternative<vellum::renderer::opengl::draw_list::CommandStep>(step)) {
                while (next_clear < n && !std::holds_alternative<CommandType::ClearRect>(commands[next_clear].cmd_type.value)) {
                    ++next_clear;
                }
                ASSERT_LT(next_clear, n);
                earliest[next_clear] = latest[next_clear] = at++;
                ++next_clear;
            }
        }
        for (std::size_t a = 0; a < n; ++a) {
            const auto& kind = commands[a].cmd_type.value;
            // Fill 1, fringe 2, cover 1; a stroke's core 2 and rim 2.
            const std::size_t want = std::holds_alternative<CommandType::ClearRect>(kind)      ? 0
                                     : std::holds_alternative<CommandType::ConvexFill>(kind)   ? 3
                                     : std::holds_alternative<CommandType::ConcaveFill>(kind)  ? 4
                                                                                               : 4;
            EXPECT_EQ(triangles[a], want) << "command " << a << " of round " << round;
            for (std::size_t b = a + 1; b < n; ++b) {
                if (earliest[b] > latest[a]) continue;  // in order
                const auto& p = boxes[a];
                const auto& q = boxes[b];
                const bool apart = p.maxx + 1 < q.minx || q.maxx + 1 < p.minx || p.maxy + 1 < q.miny ||
                                   q.maxy + 1 < p.miny;
                EXPECT_TRUE(apart) << "command " << b << " went before " << a << " in round " << round;
            }
        }
    }
}

// A concave fill's cover runs over a box when the fan has many triangles
// for its area (two triangles and a few more pixels cost a software
// renderer less), and over the fan otherwise; the box holds every vertex of
// the fan with a pixel to spare, even one that reaches beyond the rest.
TEST(DrawList, ConcaveCoversTakeABoxWhereItIsCheaper) {
    std::vector<Vertex> verts;
    std::vector<Drawable> drawables;
    std::vector<Command> commands;
    auto concave = [&](std::span<const std::pair<float, float>> ring) {
        const std::size_t first = verts.size();
        float mx = 0.0f, my = 0.0f;
        for (const auto& [x, y] : ring) {
            mx += x / static_cast<float>(ring.size());
            my += y / static_cast<float>(ring.size());
        }
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const auto& [x0, y0] = ring[k];
            const auto& [x1, y1] = ring[(k + 1) % ring.size()];
            verts.push_back({mx, my, 0.5f, 1.0f});
            verts.push_back({x0, y0, 0.5f, 1.0f});
            verts.push_back({x1, y1, 0.5f, 1.0f});
        }
        drawables.push_back({VertexRange{first, verts.size() - first}, std::nullopt});
        Command c(CommandType{CommandType::ConcaveFill{Params::stencil(), plain(0.5f)}});
        c.drawables_first = drawables.size() - 1;
        c.drawables_count = 1;
        commands.push_back(c);
    };
    std::vector<std::pair<float, float>> small;  // 30 points round a radius of 5, one of them a spike
    for (int k = 0; k < 30; ++k) {
        const float a = 0.2094395f * static_cast<float>(k);
        const float r = k == 7 ? 9.0f : 5.0f;
        small.emplace_back(10 + r * std::cos(a), 10 + r * std::sin(a));
    }
    concave(small);
    const std::pair<float, float> big[] = {{100, 100}, {200, 100}, {150, 200}};  // 3 triangles over 5,000 px²
    concave(big);
    DrawList list;
    list.build(Frame{verts, drawables, commands}, false);
    std::vector<Draw> covers;
    for (const Draw& d : draws_of(list)) {
        if (d.stencil == StencilUse::Inside) covers.push_back(d);
    }
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_EQ(covers[0].count, 6u);  // the box: two triangles
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (std::size_t i = 0; i < covers[0].count; ++i) {
        const auto& v = list.stream()[list.indices()[covers[0].first + i]];
        minx = std::min(minx, v.x);
        miny = std::min(miny, v.y);
        maxx = std::max(maxx, v.x);
        maxy = std::max(maxy, v.y);
        EXPECT_EQ(v.u, 0.5f);
        EXPECT_EQ(v.v, 1.0f);
    }
    for (std::size_t i = 0; i < 90; ++i) {
        EXPECT_GE(verts[i].x - 1.0f, minx);
        EXPECT_GE(verts[i].y - 1.0f, miny);
        EXPECT_LE(verts[i].x + 1.0f, maxx);
        EXPECT_LE(verts[i].y + 1.0f, maxy);
    }
    EXPECT_EQ(covers[1].count, 9u);  // the fan
}

}  // namespace
