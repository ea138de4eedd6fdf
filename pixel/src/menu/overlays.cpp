#include "zorv_pixel/menu/overlays.hpp"

// The overlays are painted in later steps; until then each leaves the frame
// as the shell prepared it.
namespace zorv_pixel::menu::overlays {

void talk(renderer::Canvas&, const MenuContext&) {}
void paused(renderer::Canvas&, const MenuContext&) {}
void results(renderer::Canvas&, const MenuContext&) {}
void verdict(renderer::Canvas&, const MenuContext&) {}
void continue_screen(renderer::Canvas&, const MenuContext&) {}
void ending(renderer::Canvas&, const MenuContext&) {}
void credits(renderer::Canvas&, const MenuContext&) {}

}  // namespace zorv_pixel::menu::overlays
