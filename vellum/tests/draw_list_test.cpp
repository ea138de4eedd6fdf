// The frame as the OpenGL renderer draws it: strips unrolled into triangle
// lists in GL's own order, and draws that share their state joined.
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
using vellum::renderer::opengl::draw_list::StencilUse;

Vertex at(float x, float y) { return {x, y, 0.5f, 1.0f}; }

std::vector<Draw> draws_of(const DrawList& list) {
    std::vector<Draw> out;
    for (const auto& step : list.steps()) {
        if (const auto* d = std::get_if<Draw>(&step)) out.push_back(*d);
    }
    return out;
}

Command stroke(std::size_t drawable) {
    Command c(CommandType{CommandType::Stroke{}});
    c.drawables_first = drawable;
    c.drawables_count = 1;
    return c;
}

// Odd triangles of a strip swap their first two corners, so every triangle
// keeps the strip's facing; triangles with two equal corners are left out.
TEST(DrawList, StripsUnrollInGlOrderWithoutEmptyTriangles) {
    const std::vector<Vertex> verts = {at(0, 0), at(0, 1), at(1, 0), at(1, 1), at(1, 1), at(2, 1)};
    const std::vector<Drawable> drawables = {{std::nullopt, VertexRange{0, 6}}};
    const std::vector<Command> commands = {stroke(0)};
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    const std::vector<Vertex> want = {at(0, 0), at(0, 1), at(1, 0), at(1, 0), at(0, 1), at(1, 1)};
    EXPECT_EQ(list.vertices(), want);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].first, 0u);
    EXPECT_EQ(draws[0].count, 6u);
}

// A part-triangle at the end of a list is dropped, so the next command's
// triangles start where they should; commands in the same state join, the
// first in another blend mode does not.
TEST(DrawList, ListsKeepWholeTrianglesAndJoinOnlyInTheSameState) {
    std::vector<Vertex> verts;
    for (int i = 0; i < 7 + 3 + 3; ++i) verts.push_back(at(static_cast<float>(i), static_cast<float>(i % 2)));
    const std::vector<Drawable> drawables;
    std::vector<Command> commands;
    for (const VertexRange r : {VertexRange{0, 7}, VertexRange{7, 3}, VertexRange{10, 3}}) {
        Command c(CommandType{CommandType::Triangles{}});
        c.triangles_verts = r;
        commands.push_back(c);
    }
    commands[2].composite_operation.src_rgb = vellum::BlendFactor::SrcAlpha;
    DrawList list;
    list.build(Frame{verts, drawables, commands}, true);
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[6], verts[7]);
    const auto draws = draws_of(list);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].count, 9u);
    EXPECT_EQ(draws[1].first, 9u);
    EXPECT_EQ(draws[1].stencil, StencilUse::None);
}

}  // namespace
