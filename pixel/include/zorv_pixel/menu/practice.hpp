#pragma once

#include "zorv_pixel/menu.hpp"

// The How to Play screen: the live practice arena with the lesson
// overlays.
namespace zorv_pixel::menu::practice {

void tutorial(renderer::Canvas& canvas, const MenuContext& context);

}  // namespace zorv_pixel::menu::practice
