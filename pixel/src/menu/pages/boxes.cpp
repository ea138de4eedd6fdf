// Where the pages put their main elements, as named rectangles, for tools
// that check a page's layout without painting it. Built from the same
// geometry as the pages themselves.
#include "kit.hpp"

namespace zorv_pixel::menu::pages {

std::vector<Box> lobby_boxes() {
  std::vector<Box> boxes{{"heading", widgets::heading_extent(kit::LOBBY_HEADING)}};
  // Eight tiles, then four seats, in the order of kit's indices.
  for (std::size_t k = 0; k < 8; ++k) boxes.push_back({"tile", kit::lobby_tile(k)});
  for (std::size_t i = 0; i < 4; ++i) boxes.push_back({"seat", kit::seat_row(i)});
  boxes.push_back({"help text", kit::LOBBY_HELP});
  boxes.push_back({"hint bar", kit::HINT_BAR});
  return boxes;
}

std::vector<Box> character_select_boxes() {
  std::vector<Box> boxes{{"heading", widgets::heading_extent(kit::SELECT_HEADING)}};
  // All eight tiles come from select_tile with 0 as its second argument.
  for (std::size_t k = 0; k < 8; ++k) boxes.push_back({"tile", kit::select_tile(k, 0)});
  boxes.push_back({"preview", kit::PREVIEW});
  boxes.push_back({"mode dropdown", kit::MODE_BOX});
  boxes.push_back({"difficulty dropdown", kit::LEVEL_BOX});
  boxes.push_back({"ok", kit::OK_BOX});
  boxes.push_back({"tip", kit::TIP});
  boxes.push_back({"hint bar", kit::HINT_BAR});
  return boxes;
}

std::vector<Box> world_select_boxes(bool arcade, std::size_t world) {
  std::vector<Box> boxes{{"heading", widgets::heading_extent(kit::WORLD_HEADING)}};
  for (std::size_t k = 0; k < 4; ++k) {
    // The selected world's card is reported by its halo rectangle. A world of 4 or more matches no
    // card, so all four cards then use world_card(k, false).
    boxes.push_back({"card", k == world ? kit::world_halo(k) : kit::world_card(k, false)});
  }
  // Arcade shows one caption; otherwise the area chips, the landscape row and the area caption
  // come before the hint bar.
  if (arcade) {
    boxes.push_back({"caption", kit::ARCADE_CAPTION});
  } else {
    for (const Rect chip : kit::AREA_CHIPS) boxes.push_back({"area chip", chip});
    boxes.push_back({"landscape row", kit::LANDSCAPE_ROW});
    boxes.push_back({"caption", kit::AREA_CAPTION});
  }
  boxes.push_back({"hint bar", kit::HINT_BAR});
  return boxes;
}

Rect settings_heading_bounds() { return widgets::heading_extent(kit::SETTINGS_HEADING); }

}  // namespace zorv_pixel::menu::pages
