/*
 * Implements the headless modes. Every picture goes through write_png, which refuses to write once
 * a stop signal has come, so a stopped run ends between two files. screenshot runs the demo level
 * for a set number of ticks and draws the last frame. menus and art_sheets write one file for each
 * picture their source produces. preview builds a sprite renderer from a sheet, with or without a
 * map file, and writes the animation and compare pictures for each state, plus a contact sheet
 * when asked.
 */
#include "pixel_tool/modes.hpp"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "scalars/file.hpp"
#include "scalars/stop_signals.hpp"
#include "zorv_pixel/art/sheets.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/preview.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/trailer.hpp"

namespace pixel_tool {

namespace {

namespace cli = zorv_pixel::cli;
using zorv_pixel::game::Game;

// The steps of a state's animation side by side at twice the size, each
// drawn as the game draws it (frame L[(tick / 6) mod |L|]) with its feet on
// the common floor.
std::expected<Canvas, std::string> animation(const zorv_pixel::renderer::SpriteRenderer& renderer,
                                             zorv_pixel::state::FighterState state) {
  constexpr std::size_t SCALE = 2;
  const auto& list = renderer.map().get(state);
  std::size_t widest = 0;
  std::size_t tallest = 0;
  // Map entries past the sheet are skipped, so a map that only warned still previews with its
  // valid frames.
  for (const std::size_t i : list) {
    if (i >= renderer.frames().size()) continue;
    widest = std::max(widest, renderer.frames()[i].width);
    tallest = std::max(tallest, renderer.frames()[i].height);
  }
  // Each cell is twice the largest frame plus an 8-pixel margin, capped at MAX_SIDE + 1. For a 20
  // x 30 frame the cell is 48 x 68.
  const std::size_t cw = std::min(SCALE * widest + 8, zorv_pixel::preview::MAX_SIDE + 1);
  const std::size_t ch = std::min(SCALE * tallest + 8, zorv_pixel::preview::MAX_SIDE + 1);
  auto made = zorv_pixel::preview::grey_canvas(
      "the animation of " + std::string(zorv_pixel::state::debug_name(state)),
      std::min(cw * std::max<std::size_t>(list.size(), 1), zorv_pixel::preview::MAX_SIDE + 1), ch);
  if (!made) return std::unexpected(made.error().message());
  // The scale is applied to a copy, so the caller's renderer keeps its own scale.
  const auto scaled = zorv_pixel::renderer::SpriteRenderer(renderer).with_scale(SCALE);
  const auto w = static_cast<std::int32_t>(cw);
  const auto h = static_cast<std::int32_t>(ch);
  for (std::size_t step = 0; step < list.size(); ++step) {
    const auto x = static_cast<std::int32_t>(step) * w;
    made->outline_rect(x, 0, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                       zorv_pixel::preview::CELL_FRAME);
    // The floor is a one-pixel line, 4 pixels above the bottom, inset one pixel from the cell's
    // outline.
    made->fill_rect(x + 1, h - 4, static_cast<std::uint32_t>(w - 2), 1, zorv_pixel::preview::FRAME_BORDER);
    // The tick is 6 * step, so (tick / 6) mod |L| selects this step's frame. For step 2 the tick
    // is 12, and 12 / 6 gives entry 2. The feet stand at h - 3, just below the floor line.
    scaled.render(*made, {x + w / 2, h - 3, 6 * step, state, false});
  }
  return std::move(*made);
}

}  // namespace

std::expected<void, std::string> write_png(const std::filesystem::path& path, const Canvas& canvas) {
  // This check comes before any folder is created or bytes are encoded, so nothing is touched
  // after a stop.
  if (scalars::stop_signals::requested()) return std::unexpected(std::string("stopped"));
  std::error_code ec;
  // A bare file name has no parent path, so `ec` stays clear and the file is written in the
  // current folder.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected("cannot create " + path.parent_path().string() + ": " + ec.message());
  const auto bytes = zorv_pixel::sprite::encode_png(canvas.width(), canvas.height(), canvas.bytes());
  if (!bytes) return std::unexpected(path.string() + ": " + bytes.error().message());
  // Under its name only once whole, so a stopped capture leaves no broken
  // picture.
  const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto written = scalars::file::replace(path, data, scalars::file::Durability::Written);
  if (!written) return std::unexpected("cannot write " + written.error().message());
  // A picture is counted only after the file has been written.
  scalars::stop_signals::pictures::count_one();
  return {};
}

Canvas screenshot(const cli::Screenshot& task) {
  Game game(zorv_pixel::trailer::demo_level());
  // With a key script, tick i gets the keys the script holds at i; without one, the level's own
  // script runs.
  if (task.keys) {
    for (std::size_t i = 0; i < task.ticks; ++i) game.tick(cli::held_keys(*task.keys, i));
  } else {
    game.run_script(task.ticks);
  }
  if (task.zoom && !game.fighters.empty()) {
    game.camera.position = game.fighters[0].mover.pos;
    game.camera.velocity = {0.0f, 0.0f};
    // The zoom is given in percent, so 150 gives 1.5. Both velocities are zeroed so the camera
    // stays exactly where it was placed.
    game.camera.zoom = static_cast<float>(*task.zoom) / 100.0f;
    game.camera.zoom_velocity = 0.0f;
  }
  return zorv_pixel::view::View::draw_sized(game, task.size.width, task.size.height);
}

std::expected<std::vector<std::filesystem::path>, std::string> menus(const std::filesystem::path& folder,
                                                                     const zorv_pixel::view::View& view) {
  auto shell = zorv_pixel::shell::Shell::headless(zorv_pixel::trailer::demo_level());
  std::vector<std::filesystem::path> written;
  for (const auto& [name, frame] : shell.walkthrough(view, zorv_pixel::view::UI_WIDTH, zorv_pixel::view::UI_HEIGHT)) {
    const auto path = folder / (name + ".png");
    // The first failed write ends the mode, and the paths written before it are not returned.
    if (auto ok = write_png(path, frame); !ok) return std::unexpected(ok.error());
    written.push_back(path);
  }
  return written;
}

std::expected<std::vector<std::filesystem::path>, std::string> art_sheets(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> written;
  std::string failure;
  zorv_pixel::art::sheets::for_each_sheet([&](zorv_pixel::art::sheets::Sheet sheet) {
    // The callback cannot stop the iteration, so after a failure every later sheet is skipped
    // here.
    if (!failure.empty()) return;
    const auto path = folder / (sheet.name + ".png");
    if (auto ok = write_png(path, sheet.canvas); !ok) {
      failure = ok.error();
      return;
    }
    written.push_back(path);
  });
  if (!failure.empty()) return std::unexpected(failure);
  return written;
}

std::expected<PreviewOutput, std::string> preview(const std::filesystem::path& sheet,
                                                  const std::optional<std::filesystem::path>& map, bool contact,
                                                  const std::filesystem::path& folder) {
  namespace preview = zorv_pixel::preview;
  PreviewOutput out;
  std::optional<zorv_pixel::renderer::SpriteRenderer> renderer;
  if (map) {
    // With a map, the loader's warning is passed on; without one, the renderer is built from the
    // decoded sheet alone.
    auto loaded = zorv_pixel::view::View::load_renderer(sheet, *map);
    if (!loaded) return std::unexpected(loaded.error().message());
    out.warning = loaded->warning;
    renderer.emplace(std::move(loaded->renderer));
  } else {
    auto decoded = zorv_pixel::sprite::SpriteSheet::load(sheet);
    if (!decoded) return std::unexpected(sheet.string() + ": " + decoded.error().message());
    renderer.emplace(std::move(*decoded));
  }
  const auto write = [&](const std::string& name, const Canvas& canvas) -> std::expected<void, std::string> {
    const auto path = folder / (name + ".png");
    if (auto ok = write_png(path, canvas); !ok) return ok;
    out.written.push_back(path);
    return {};
  };
  for (const auto state : zorv_pixel::state::STATES) {
    // States with no frames in the map get no pictures.
    if (renderer->map().get(state).empty()) continue;
    const std::string key(zorv_pixel::state::key(state));
    auto anim = animation(*renderer, state);
    if (!anim) return std::unexpected(anim.error());
    if (auto ok = write("anim-" + key, *anim); !ok) return std::unexpected(ok.error());
    auto strip = preview::compare_strip(renderer->sheet(), renderer->frames(), renderer->map(), state);
    if (!strip) return std::unexpected(strip.error().message());
    if (auto ok = write("compare-" + key, *strip); !ok) return std::unexpected(ok.error());
  }
  if (contact) {
    auto sheet_picture = preview::contact_sheet(renderer->sheet(), renderer->frames());
    if (!sheet_picture) return std::unexpected(sheet_picture.error().message());
    // The contact sheet takes the sheet's file stem, so hero.png gives contact-hero.png.
    if (auto ok = write("contact-" + sheet.stem().string(), *sheet_picture); !ok) return std::unexpected(ok.error());
    out.frame_table = preview::frame_table(renderer->frames());
  }
  return out;
}

}  // namespace pixel_tool
