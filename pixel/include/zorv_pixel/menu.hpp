#pragma once

#include "zorv_core/app.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/view.hpp"

// The pixel style's screens outside a match, painted into the 320 x 176
// interface frame over what it already holds.
namespace zorv_pixel::menu {

// Paints the screen or overlay of the App's current phase, animated by the
// running time. Until the pixel menus are drawn, a menu phase shows a plain
// placeholder: its name and the highlighted row, so the game stays
// navigable; the phases of a running fight (Intro, Fighting, Rush,
// Knockout) get nothing.
void draw(renderer::Canvas& canvas, const zorv_core::app::App& app, const view::View& view, float time);

}  // namespace zorv_pixel::menu
