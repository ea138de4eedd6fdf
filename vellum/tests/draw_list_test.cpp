// The frame as the OpenGL renderer draws it: every pass of every command as
// a draw with its whole state, triangle lists joined where they share it.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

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
using vellum::renderer::opengl::draw_list::Mode;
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

// A concave fill stencils its fills, fringes its strips outside and covers
// inside over its fills again; a stencil stroke draws its strips as core, rim and clear. Only
// the core, whose threshold can discard, keeps the program with the discard.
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
        Mode mode;
        std::size_t first;
        std::size_t count;
        bool no_discard;
    };
    const Want want[] = {
        {StencilUse::Winding, Mode::Triangles, 0, 6, true}, {StencilUse::Outside, Mode::Strip, 6, 4, true},
        {StencilUse::Inside, Mode::Triangles, 0, 6, true}, {StencilUse::StrokeCore, Mode::Strip, 10, 6, false},
        {StencilUse::StrokeRim, Mode::Strip, 10, 6, true},  {StencilUse::StrokeClear, Mode::Strip, 10, 6, true},
    };
    ASSERT_EQ(draws.size(), std::size(want));
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].stencil, want[i].stencil);
        EXPECT_EQ(draws[i].mode, want[i].mode);
        EXPECT_EQ(draws[i].first, want[i].first);
        EXPECT_EQ(draws[i].count, want[i].count);
        EXPECT_EQ(draws[i].shortcuts.no_discard, want[i].no_discard);
    }
    EXPECT_EQ(draws[1].mask, 1);  // even-odd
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
    for (const VertexRange r : {VertexRange{0, 3}, VertexRange{3, 7}, VertexRange{10, 3}, VertexRange{13, 3}}) {
        Command c(CommandType{CommandType::Triangles{paint(-1.0f)}});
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
    EXPECT_EQ(draws[1].first, 10u);
    EXPECT_TRUE(draws[1].shortcuts.no_discard);
    EXPECT_FALSE(draws[2].shortcuts.no_discard);
}

}  // namespace
