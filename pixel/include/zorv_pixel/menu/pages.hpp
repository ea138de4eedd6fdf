#pragma once

#include "zorv_pixel/menu.hpp"

// The full-frame pages of the menu phases; each paints the whole frame from
// the context.
namespace zorv_pixel::menu::pages {

// Boot: the first card, a PLAY button waiting for the first press.
void boot(renderer::Canvas& canvas, const MenuContext& context);
// Gag: the studio card sequence after the boot card.
void gag(renderer::Canvas& canvas, const MenuContext& context);
void title(renderer::Canvas& canvas, const MenuContext& context);
// The local party's lobby of seats and picks.
void lobby(renderer::Canvas& canvas, const MenuContext& context);
void character_select(renderer::Canvas& canvas, const MenuContext& context);
void world_select(renderer::Canvas& canvas, const MenuContext& context);
void settings(renderer::Canvas& canvas, const MenuContext& context);

}  // namespace zorv_pixel::menu::pages
