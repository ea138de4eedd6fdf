/*
 * Turns the sigil and emblem figures into flat pieces centred at the origin at scale 1. sigil adds
 * a glow, the traced rune lines of each part and, once the nodes have started, a cube at each node
 * position. emblem draws each emblem centre line at its own constant half width.
 */
#include "glimmer/sigil.hpp"
#include "glimmer/space.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {
namespace {

// Six outer node positions and the centre.
constexpr Point NODES[] = {{0.0f, -1.0f}, {-0.952f, -0.5f}, {0.952f, -0.5f}, {-0.952f, 0.5f},
                           {0.952f, 0.5f}, {0.0f, 1.0f},    {0.0f, 0.0f}};

}  // namespace

// Progress is clamped, and nothing is drawn at 0 or NaN. traced is reused, since each trace clears
// it, and a part that has not started is skipped.
void sigil(std::vector<Piece>& out, const Context& context, float progress) {
    const float p = scalars::clamp(progress, 0.0f, 1.0f);
    if (!(p > 0.0f)) return;
    glow(out, context, 1.9f, p);
    const Shade rune{0.9f, 0.0f, PieceKind::Rune};
    std::vector<Point> traced;
    for (std::size_t j = 0; j < glimmer::sigil::PARTS.size(); ++j) {
        const float m = glimmer::sigil::part_progress(p, j);
        if (!glimmer::sigil::PARTS[j].trace({0.0f, 0.0f}, 1.0f, m, traced)) continue;
        for (std::size_t k = 1; k < traced.size(); ++k) {
            flat_segment(out, context, traced[k - 1], traced[k], 0.0285f, 0.0285f, rune);
        }
    }
    if (glimmer::sigil::node_progress(p) > 0.0f) {
        const float size = glimmer::sigil::node_radius(1.0f, p, context.time);
        for (const Point node : NODES) cube(out, context, node, size, {1.0f, 0.35f, PieceKind::Node});
    }
}

void emblem(std::vector<Piece>& out, const Context& context, const glimmer::emblem::Emblem& emblem, float progress) {
    const Shade rune{0.9f, 0.0f, PieceKind::Rune};
    emblem.centre_lines({0.0f, 0.0f}, 1.0f, progress, [&](std::span<const Point> points, bool closed, float h) {
        flat_line(out, context, points, closed, [h](float) { return h; }, rune);
    });
}

}  // namespace glimmer::space
