#include "zorv_pixel/menu/pages.hpp"

// The pages are painted in later steps; until then each leaves the frame
// as the shell prepared it.
namespace zorv_pixel::menu::pages {

void boot(renderer::Canvas&, const MenuContext&) {}
void gag(renderer::Canvas&, const MenuContext&) {}
void title(renderer::Canvas&, const MenuContext&) {}
void lobby(renderer::Canvas&, const MenuContext&) {}
void character_select(renderer::Canvas&, const MenuContext&) {}
void world_select(renderer::Canvas&, const MenuContext&) {}
void settings(renderer::Canvas&, const MenuContext&) {}

}  // namespace zorv_pixel::menu::pages
