#pragma once

#include <cstdint>
#include <vector>

#include "zorv_vector/render.hpp"

// Small shape helpers shared by the sprites, the figures and the screens.
namespace zorv_vector::render::sprite {

// A quad 2a long along the angle θ and 2b wide across it, filled.
void rotated_quad(vellum::GlCanvas& canvas, Point centre, float a, float b, float angle, const Color& color);

// The same colour with its alpha replaced by `alpha` clamped to 0..1.
Color with_alpha(const Color& color, float alpha);

// The 2n points of an n-pointed star, the first an outer tip at `rotation`,
// inner points at radius × ratio.
std::vector<Point> star_points(Point centre, float radius, float ratio, std::uint32_t count, float rotation);

}  // namespace zorv_vector::render::sprite
