// zorv-vector: the vector style's capture tool. Writes named screenshots,
// lists the names, runs the stress benchmark and writes the trailer's
// frames, all headless. See vector_tool::cli::USAGE.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scalars/file.hpp"
#include "scalars/stop_signals.hpp"
#include "vector_tool/capture.hpp"
#include "vector_tool/cli.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv_vector/scenes.hpp"
#include "zorv_vector/scenes/stress.hpp"
#include "zorv_vector/scenes/trailer.hpp"

namespace {

using namespace vector_tool;
namespace pictures = scalars::stop_signals::pictures;
using scalars::stop_signals::requested;

// Every error goes to stderr with the "error: " prefix, and the 1 is returned for main to pass on
// as the exit code.
int fail(std::string_view message) {
  std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

// Writes one picture and counts it, for the line a stop signal's ending says.
// Once a stop signal came nothing more is written, so a capture ends between
// two pictures.
std::expected<void, std::string> write_picture(const std::string& path, const vellum::image::Rgba8Image& picture) {
  // Checking before the write means a stop signal never leaves a half-written picture, and the
  // "stopped" error ends the capture.
  if (requested()) return std::unexpected(std::string("stopped"));
  // A failed write returns its error unchanged and is not counted.
  if (auto written = vellum_dev::write_png(path, picture); !written) return written;
  pictures::count_one();
  return {};
}

// A failed capture's ending: the stop signal's line and code when one came.
int fail_or_stop(std::string_view message) { return requested() ? pictures::finish() : fail(message); }

std::expected<vellum::GlCanvas, std::string> open_canvas(const cli::Size& size) {
  // All canvases come from one shared headless context. A context that cannot be had is an error
  // that says so.
  auto gl = vellum_dev::HeadlessGl::shared();
  if (!gl) return std::unexpected("no OpenGL context: " + gl.error());
  return (*gl)->canvas(size.width, size.height);
}

int list() {
  for (const std::string_view name : zorv_vector::scenes::names()) {
    std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
  }
  return 0;
}

int shots(const cli::Shots& task) {
  // Every name is checked before anything is drawn or written.
  for (const std::string& name : task.names) {
    if (!zorv_vector::scenes::knows(name)) return fail("unknown scene or screen '" + cli::shown(name) + "'; see --list");
  }
  // The stop-signal handling is installed before the canvas is opened, so a signal during that
  // slow step is already noted.
  pictures::install();
  auto canvas = open_canvas(task.size);
  if (!canvas) return fail_or_stop(canvas.error());
  for (const std::string& name : task.names) {
    // The stop check between names ends the run with the signal's own line and code instead of an
    // error.
    if (requested()) return pictures::finish();
    auto game = capture::scene(name);
    if (!game) return fail(game.error());
    auto picture = capture::draw(*game, *canvas);
    if (!picture) return fail(picture.error());
    // A picture of one colour means the drawing failed somewhere on the way.
    if (!capture::shows_something(*picture)) return fail("the picture of '" + name + "' is blank");
    // The path is the output directory and the name joined with '/', and nothing here creates the
    // directory first.
    const std::string path = task.out + "/" + name + ".png";
    if (auto written = write_picture(path, *picture); !written) return fail_or_stop(written.error());
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

int stress(const cli::Stress& task) {
  using zorv_vector::scenes::stress::Strip;
  // With --no-canvas, no canvas is opened and measure receives a null canvas, timing the match
  // step alone.
  std::optional<vellum::GlCanvas> canvas;
  if (task.canvas) {
    auto opened = open_canvas(task.size);
    if (!opened) return fail(opened.error());
    canvas.emplace(std::move(*opened));
  }
  for (const std::uint8_t strip : task.strips) {
    // The cast is fine because cli only lets strip values 0 to 3 through.
    const auto m = zorv_vector::scenes::stress::measure(canvas ? &*canvas : nullptr, static_cast<Strip>(strip));
    // The label reads like "canvas 1280x720, strip 0", or "no canvas, strip 2".
    const std::string label = (canvas ? "canvas " + std::to_string(task.size.width) + "x" +
                                            std::to_string(task.size.height)
                                      : std::string("no canvas")) +
                              ", strip " + std::to_string(strip);
    std::printf("%s\n", m.report(label).c_str());
    std::printf("    frames with clashes %llu, with a super cut %llu, with projectiles %llu, with an aura %llu; "
                "supers started %llu, peak effects %llu\n",
                static_cast<unsigned long long>(m.clash_frames), static_cast<unsigned long long>(m.super_cut_frames),
                static_cast<unsigned long long>(m.projectile_frames), static_cast<unsigned long long>(m.aura_frames),
                static_cast<unsigned long long>(m.supers_started), static_cast<unsigned long long>(m.peak_effects));
    std::printf("    %s\n", m.within_budget() ? "within budget" : "over budget");
    // Flushing after each strip makes each report appear as soon as its run ends, even when stdout
    // is not a terminal.
    std::fflush(stdout);
  }
  return 0;
}

int trailer(const cli::Trailer& task) {
  pictures::install();
  auto canvas = open_canvas(task.size);
  if (!canvas) return fail_or_stop(canvas.error());
  std::error_code ec;
  // The output directory and its parents are created before any frame is drawn, so a bad path
  // fails early.
  std::filesystem::create_directories(task.out, ec);
  if (ec) return fail("cannot create " + task.out + ": " + ec.message());

  // Without --frames, the limit is the trailer's whole frame count.
  const std::size_t limit = task.frames.value_or(zorv_vector::scenes::trailer::frame_count());
  auto themes = capture::trailer(*canvas, limit,
                                 [&](std::size_t frame, const vellum::image::Rgba8Image& picture) {
                                   char file[32];
                                   // Frame 7 becomes "/frame-00007.png". Five digits with padding
                                   // keep file names sorting in frame order, and 32 bytes holds
                                   // the name for any five-digit frame.
                                   std::snprintf(file, sizeof file, "/frame-%05zu.png", frame);
                                   return write_picture(task.out + file, picture);
                                 });
  if (!themes) return fail_or_stop(themes.error());
  // A stop signal that came after the last picture still skips music.txt and ends with the
  // signal's line.
  if (requested()) return pictures::finish();

  const std::string music = task.out + "/music.txt";
  auto written = scalars::file::replace(music, capture::music_text(*themes), scalars::file::Durability::Written);
  if (!written) return fail("cannot write " + written.error().message());
  std::printf("%zu frames and %s written\n", themes->size(), music.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program's name, is skipped when present. With argc 0 the list is empty, which
  // parse turns into NothingToDo.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto command = cli::parse(args);
  if (!command) {
    // A parse error prints its message and then the usage text to stderr, and exits with 1.
    std::fprintf(stderr, "error: %s\n%.*s\n", command.error().message().c_str(),
                 static_cast<int>(cli::USAGE.size()), cli::USAGE.data());
    return 1;
  }
  return std::visit(
      [](const auto& task) -> int {
        using T = std::decay_t<decltype(task)>;
        // Each of Command's five alternatives gets its own branch, so the final else handles
        // Trailer.
        if constexpr (std::is_same_v<T, cli::Help>) {
          std::printf("%.*s\n", static_cast<int>(cli::USAGE.size()), cli::USAGE.data());
          return 0;
        } else if constexpr (std::is_same_v<T, cli::List>) {
          return list();
        } else if constexpr (std::is_same_v<T, cli::Shots>) {
          return shots(task);
        } else if constexpr (std::is_same_v<T, cli::Stress>) {
          return stress(task);
        } else {
          return trailer(task);
        }
      },
      *command);
}
