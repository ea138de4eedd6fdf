#pragma once

#include "zorv_pixel/menu.hpp"

// The screens of the match phases, painted over the last match picture,
// and the two screens that close an arcade ladder.
namespace zorv_pixel::menu::overlays {

// The rival's typed-out line before an arcade match.
void talk(renderer::Canvas& canvas, const MenuContext& context);
void paused(renderer::Canvas& canvas, const MenuContext& context);
void results(renderer::Canvas& canvas, const MenuContext& context);
// The decided party match played to a win target.
void verdict(renderer::Canvas& canvas, const MenuContext& context);
// The countdown offering to continue a lost arcade ladder.
void continue_screen(renderer::Canvas& canvas, const MenuContext& context);
void ending(renderer::Canvas& canvas, const MenuContext& context);
void credits(renderer::Canvas& canvas, const MenuContext& context);

}  // namespace zorv_pixel::menu::overlays
