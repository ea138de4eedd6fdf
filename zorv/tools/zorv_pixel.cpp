// zorv-pixel: the pixel style's tool program. Scripted screenshots, the
// menu walk, sheets of the code-drawn art, sprite-sheet previews and the
// trailer, all headless; without a mode, the game's window in the pixel
// style. See zorv_pixel::cli::USAGE.
#include <cstdio>
#include <expected>
#include <system_error>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "pixel_tool/modes.hpp"
#include "pixel_tool/trailer.hpp"
#include "scalars/file.hpp"
#include "scalars/stop_signals.hpp"
#include "zorv/cli.hpp"
#include "zorv/play.hpp"
#include "zorv_core/options.hpp"
#include "zorv_pixel/cli.hpp"
#include "zorv_pixel/trailer.hpp"

namespace {

namespace cli = zorv_pixel::cli;

namespace pictures = scalars::stop_signals::pictures;

int fail(const std::string& message) {
  std::cerr << "error: " << message << '\n';
  return 1;
}

// A failed picture mode's ending: the stop signal's line and code when one
// came (the mode then stopped between two pictures).
int fail_or_stop(const std::string& message) {
  return scalars::stop_signals::requested() ? pictures::finish() : fail(message);
}

// The game's options for the player's art: the given sheet and map, each
// defaulting to the Dusko sheet and map of the asset folder.
zorv::cli::Options game_options(const cli::Art& art) {
  auto options = zorv::cli::Options::defaults();
  if (art.sheet) options.sheet = *art.sheet;
  if (art.map) options.map = *art.map;
  options.style = zorv_core::options::Graphics::Pixel;
  return options;
}

int window(const cli::Window& task) {
  auto options = game_options(task.art);
  options.cpu = task.cpu;
  return zorv::play::run(options);
}

int screenshot(const cli::Screenshot& task) {
  pictures::install();
  if (!zorv::play::load_player_art(game_options(task.art))) return 1;
  const auto frame = pixel_tool::screenshot(task);
  if (auto written = pixel_tool::write_png(task.out, frame); !written) return fail_or_stop(written.error());
  std::printf("%s\n", task.out.c_str());
  return 0;
}

int menus(const cli::Menus& task) {
  pictures::install();
  const auto view = zorv::play::load_player_art(game_options({}));
  if (!view) return 1;
  const auto written = pixel_tool::menus(task.directory, *view);
  if (!written) return fail_or_stop(written.error());
  for (const auto& path : *written) std::printf("%s\n", path.c_str());
  return 0;
}

int art_sheets(const cli::ArtSheets& task) {
  pictures::install();
  const auto written = pixel_tool::art_sheets(task.directory);
  if (!written) return fail_or_stop(written.error());
  for (const auto& path : *written) std::printf("%s\n", path.c_str());
  return 0;
}

// The sheet and map to preview: a sheet given alone is previewed with the
// map guessed from its frames; with neither, the Dusko sheet and map.
int preview(const cli::Preview& task) {
  pictures::install();
  const auto defaults = zorv::cli::Options::defaults();
  const std::filesystem::path sheet = task.art.sheet.value_or(defaults.sheet);
  std::optional<std::filesystem::path> map;
  if (task.art.map) map = *task.art.map;
  else if (!task.art.sheet) map = defaults.map;
  const auto made = pixel_tool::preview(sheet, map, task.contact_sheet, std::string(cli::PREVIEW_DIR));
  if (!made) return fail_or_stop(made.error());
  if (made->warning) std::cerr << "warning: " << *made->warning << '\n';
  // The frame table alone on standard output, so that it can be read as a
  // table; otherwise the files written.
  if (task.contact_sheet) {
    std::cout << made->frame_table;
  } else {
    for (const auto& path : made->written) std::cout << path.string() << '\n';
  }
  return 0;
}

// Every frame of the trailer as frame-NNNNN.png in the folder, then its
// music as soundtrack.f32.
int trailer(const cli::Trailer& task) {
  namespace capture = pixel_tool::trailer;
  pictures::install();
  std::optional<zorv_pixel::view::View> view;
  if (task.code_art) {
    view = zorv_pixel::trailer::code_art_view();
  } else {
    view = zorv::play::load_player_art(game_options({}));
    if (!view) return 1;
  }
  const std::filesystem::path folder(task.directory);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());

  const std::size_t total = zorv_pixel::trailer::frame_count();
  const auto themes = capture::capture(
      *view, task.code_art, {0, total}, capture::WIDTH, capture::HEIGHT,
      [&](std::size_t frame, const zorv_pixel::renderer::Canvas& picture) -> std::expected<void, std::string> {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05zu.png", frame);
        if (frame % 60 == 0) std::cerr << "frame " << frame << " of " << total << '\n';
        return pixel_tool::write_png(folder / name, picture);
      });
  if (!themes) return fail_or_stop(themes.error());

  const auto samples = capture::soundtrack(*themes, std::cerr);
  if (scalars::stop_signals::requested()) return pictures::finish();
  const std::filesystem::path sound = folder / "soundtrack.f32";
  const std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  auto written = scalars::file::replace(sound, bytes, scalars::file::Durability::Written);
  if (!written) return fail("cannot write " + written.error().message());
  std::printf("%zu frames and %s written\n", themes->size(), sound.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto command = cli::parse(args);
  if (!command) {
    if (command.error().kind == cli::CliError::Kind::Help) {
      std::cout << command.error().message() << '\n';
      return 0;
    }
    std::cerr << command.error().message() << '\n';
    return 1;
  }
  return std::visit(
      [](const auto& task) -> int {
        using T = std::decay_t<decltype(task)>;
        if constexpr (std::is_same_v<T, cli::Window>) {
          return window(task);
        } else if constexpr (std::is_same_v<T, cli::Screenshot>) {
          return screenshot(task);
        } else if constexpr (std::is_same_v<T, cli::Menus>) {
          return menus(task);
        } else if constexpr (std::is_same_v<T, cli::ArtSheets>) {
          return art_sheets(task);
        } else if constexpr (std::is_same_v<T, cli::Preview>) {
          return preview(task);
        } else {
          return trailer(task);
        }
      },
      *command);
}
