#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/state.hpp"

// The player sheet and the second-costume sheet that every start loads, with
// their frame maps: Dusko drawn in code, and Dusko in fire colours. Each
// state's frames are laid out in one row, far enough apart that slicing the
// sheet finds them again in the map's order.
namespace zorv_pixel_dev::default_sheets {

struct Costume {
  zorv_pixel::sprite::SpriteSheet sheet;
  zorv_pixel::state::FrameMap map;
};

// Idle, running, jumping and attacking frames of the code-drawn Dusko.
Costume player_costume();
// The same frames in Dusko's fire colours.
Costume fire_costume();

// Where the start looks for the four files, below the pixel asset folder.
struct Paths {
  std::filesystem::path player_sheet;
  std::filesystem::path player_map;
  std::filesystem::path costume_sheet;
  std::filesystem::path costume_map;

  // <folder>/../vector/dusko_sheet.png, <folder>/maps/dusko.map,
  // <folder>/../vector/fire_dusko_sheet.png, <folder>/maps/fire-dusko.map.
  static Paths below(const std::filesystem::path& asset_folder);
};

// Draws both costumes and writes their sheets and maps, creating folders as
// needed; the reason when a file cannot be written.
std::expected<void, std::string> write(const Paths& paths);

// Loads the four files as the start does; the load error or the first
// warning when they do not load cleanly.
std::expected<void, std::string> check(const Paths& paths);

}  // namespace zorv_pixel_dev::default_sheets
