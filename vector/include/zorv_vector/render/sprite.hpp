#pragma once

#include <cstdint>
#include <vector>

#include "zorv_core/fight/pickups.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_vector/effects.hpp"
#include "zorv_vector/render.hpp"

// The small things of a match drawn in level pixels under the camera: the
// visual effects by their kind, the pickups and the projectiles; and the
// shape helpers they share with the figures and the screens.
namespace zorv_vector::render::sprite {

// One effect of the effect list, by its kind, as far as its age has brought
// it. An effect that is not finite or lies beyond any level draws nothing.
void draw_effect(vellum::GlCanvas& canvas, const effects::Effect& effect);

// One pickup with its halo, bobbing while it rests.
void draw_pickup(vellum::GlCanvas& canvas, const zorv_core::fight::pickups::Pickup& pickup);

// One projectile in flight, by its kind.
void draw_projectile(vellum::GlCanvas& canvas, const zorv_core::fight::projectile::Projectile& projectile);

// A quad 2a long along the angle θ and 2b wide across it, filled.
void rotated_quad(vellum::GlCanvas& canvas, Point centre, float a, float b, float angle, const Color& color);

// The same colour with its alpha replaced by `alpha` clamped to 0..1.
Color with_alpha(const Color& color, float alpha);

// The 2n points of an n-pointed star, the first an outer tip at `rotation`,
// inner points at radius × ratio.
std::vector<Point> star_points(Point centre, float radius, float ratio, std::uint32_t count, float rotation);

}  // namespace zorv_vector::render::sprite
