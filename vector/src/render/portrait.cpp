/*
 * Passes its arguments through unchanged to fighter_view::draw_portrait.
 */
#include "zorv_vector/render/portrait.hpp"

#include "zorv_vector/render/fighter_view.hpp"

namespace zorv_vector::render {

void portrait(vellum::GlCanvas& canvas, zorv_core::roster::CharacterKind kind, float facing, float time) {
    fighter_view::draw_portrait(canvas, kind, facing, time);
}

}  // namespace zorv_vector::render
