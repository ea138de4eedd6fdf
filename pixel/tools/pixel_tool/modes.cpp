#include "pixel_tool/modes.hpp"

#include <array>
#include <cstdio>
#include <system_error>
#include <utility>

#include "zorv_pixel/art/sheets.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/trailer.hpp"

namespace pixel_tool {

namespace {

namespace cli = zorv_pixel::cli;
using zorv_pixel::game::Game;

zorv_core::intent::Keys keys_of(const std::array<bool, cli::SCRIPT_KEY_COUNT>& held) {
  zorv_core::intent::Keys keys;
  for (std::size_t k = 0; k < held.size(); ++k) keys.set(static_cast<zorv_core::input::KeyAction>(k), held[k]);
  return keys;
}

}  // namespace

std::expected<void, std::string> write_png(const std::filesystem::path& path, const Canvas& canvas) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return std::unexpected("cannot create " + path.parent_path().string() + ": " + ec.message());
  const auto bytes = zorv_pixel::sprite::encode_png(canvas.width(), canvas.height(), canvas.bytes());
  if (!bytes) return std::unexpected(path.string() + ": " + bytes.error().message());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::unexpected("cannot write " + path.string());
  const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
  if (std::fclose(file) != 0 || !written) return std::unexpected("cannot write " + path.string());
  return {};
}

Canvas screenshot(const cli::Screenshot& task) {
  Game game(zorv_pixel::trailer::demo_level());
  if (task.keys) {
    for (std::size_t i = 0; i < task.ticks; ++i) game.tick(keys_of(cli::script_keys(*task.keys, i)));
  } else {
    game.run_script(task.ticks);
  }
  if (task.zoom && !game.fighters.empty()) {
    game.camera.position = game.fighters[0].mover.pos;
    game.camera.velocity = {0.0f, 0.0f};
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
    if (auto ok = write_png(path, frame); !ok) return std::unexpected(ok.error());
    written.push_back(path);
  }
  return written;
}

std::expected<std::vector<std::filesystem::path>, std::string> art_sheets(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> written;
  std::string failure;
  zorv_pixel::art::sheets::for_each_sheet([&](zorv_pixel::art::sheets::Sheet sheet) {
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

}  // namespace pixel_tool
