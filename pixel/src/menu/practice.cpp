#include "zorv_pixel/menu/practice.hpp"

// The tutorial screen is painted in a later step; until then it leaves the
// frame as the shell prepared it.
namespace zorv_pixel::menu::practice {

void tutorial(renderer::Canvas&, const MenuContext&) {}

}  // namespace zorv_pixel::menu::practice
