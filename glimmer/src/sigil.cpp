/*
 * Geometry for a sigil drawn in stages. Each Part is a regular polygon or an explicit path whose
 * vertices trace draws on by length fraction. part_progress staggers the parts over the overall
 * progress, and node_progress and node_radius grow the nodes during the later part of it.
 */
#include "glimmer/sigil.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::sigil {

using scalars::consts::f32::TAU;
using scalars::consts::f32::FRAC_PI_2;

// Polygon radius is stored in thousandths. Polygon vertices wrap by angle and path vertices wrap
// by index, so k == size returns the first one. An empty path gives the origin.
Point Part::vertex(std::size_t k) const {
    if (const auto* polygon = std::get_if<Polygon>(&value)) {
        const float r = static_cast<float>(polygon->radius_milli) / 1000.0f;
        const float phi = static_cast<float>(k) * TAU / static_cast<float>(polygon->sides) - FRAC_PI_2;
        return {r * std::cos(phi), r * std::sin(phi)};
    }
    const auto& path = std::get<Path>(value);
    if (path.vertices.empty()) return {};
    return path.vertices[k % path.vertices.size()];
}

// Works like shape::trace but through the wrapping vertex(), so a polygon or a closed path counts
// its first vertex again at the end. Points are scaled and moved to centre, and progress not above
// 0 returns false with out empty.
bool Part::trace(Point centre, float scale, float progress, std::vector<Point>& out) const {
    out.clear();
    if (!(progress > 0.0f)) return false;
    std::size_t n;
    if (const auto* polygon = std::get_if<Polygon>(&value)) {
        n = static_cast<std::size_t>(polygon->sides) + 1;
    } else {
        const auto& path = std::get<Path>(value);
        n = path.vertices.size() + (path.closed ? 1 : 0);
    }
    float total = 0.0f;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Point d = vertex(k + 1) - vertex(k);
        total += std::hypot(d.x, d.y);
    }
    float remaining = scalars::min(progress, 1.0f) * total;
    auto place = [&](Point v) { out.push_back({centre.x + scale * v.x, centre.y + scale * v.y}); };
    place(vertex(0));
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Point a = vertex(k);
        const Point b = vertex(k + 1);
        const float l = std::hypot(b.x - a.x, b.y - a.y);
        place(l <= remaining ? b : a + (b - a) * (remaining / l));
        if (remaining - l <= 0.0f) break;
        remaining -= l;
    }
    return true;
}

// Part j draws from progress j / 6 to (j + 1) / 6, so progress 0.25 gives part 1 a value of 0.5.
float part_progress(float progress, std::size_t index) {
    return scalars::clamp(6.0f * progress - static_cast<float>(index), 0.0f, 1.0f);
}

// Starts at progress 1/6 and is full at 1.
float node_progress(float progress) { return scalars::clamp(1.2f * progress - 0.2f, 0.0f, 1.0f); }

// Radius breathes between 0.7 and 1.0 of size * 0.081, times the node progress.
float node_radius(float size, float progress, float time) {
    return (0.85f + 0.15f * std::sin(3.1f * time)) * (node_progress(progress) * (size * 0.081f));
}

}  // namespace glimmer::sigil
