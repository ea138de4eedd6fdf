#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zorv_pixel/cli.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/view.hpp"

// The headless modes of zorv-pixel: what each writes, without the command
// line and the loading of the player's art, which the program does.
namespace pixel_tool {

using zorv_pixel::renderer::Canvas;

// The canvas as an 8-bit RGBA PNG file; its folder is created first. The
// file appears under its name only once whole, and each picture written is
// counted for the line a stop signal's ending says. Once a stop signal came
// (scalars::stop_signals) nothing more is written, so every mode ends between
// two pictures.
std::expected<void, std::string> write_png(const std::filesystem::path& path, const Canvas& canvas);

// The training match run by the screenshot's script (or its key script)
// for its ticks, drawn at its frame size with the camera on the player at
// the forced zoom, if any: the last frame.
Canvas screenshot(const zorv_pixel::cli::Screenshot& task);

// The menu walk of a headless shell, one <name>.png per stop in the
// folder, 320 x 176 each; the paths written.
std::expected<std::vector<std::filesystem::path>, std::string> menus(const std::filesystem::path& folder,
                                                                     const zorv_pixel::view::View& view);

// The sheets of the code-drawn art, one <name>.png each in the folder,
// written as they are painted; the paths written.
std::expected<std::vector<std::filesystem::path>, std::string> art_sheets(const std::filesystem::path& folder);

// What the sprite-sheet preview made.
struct PreviewOutput {
  std::vector<std::filesystem::path> written;
  std::string frame_table;            // with a contact sheet only
  std::optional<std::string> warning;  // the map's, when it lists frames the sheet lacks
};

// The preview of a sheet cut as the game cuts it, with the map file or,
// without one, the map guessed from its frames: per state with frames an
// anim-<state>.png of the animation's steps standing on one floor and a
// compare-<state>.png of its frames in both facings; with `contact` also
// contact-<sheet name>.png and the frame table.
std::expected<PreviewOutput, std::string> preview(const std::filesystem::path& sheet,
                                                  const std::optional<std::filesystem::path>& map, bool contact,
                                                  const std::filesystem::path& folder);

}  // namespace pixel_tool
