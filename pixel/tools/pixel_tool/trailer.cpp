#include "pixel_tool/trailer.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>

#include "melodrix/track/export.hpp"
#include "zorv_core/audio/music.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_pixel/cli.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/trailer.hpp"

namespace pixel_tool::trailer {

namespace {

namespace set_ups = zorv_pixel::trailer;
using Stage = zorv_core::trailer::Stage<Shell>;

// The boot card as a new game shows it.
void boot(Shell&) {}

// The title screen from its start.
void title(Shell& shell) { shell.app.switch_to(zorv_core::flow::Phase::Title); }

// The boot card, the title and the character select, then five fights.
constexpr std::array<Shot, 8> SHOTS{{
    {"boot", 180, boot},
    {"title", 400, title},
    {"character select", 200, set_ups::character_select},
    {"wall run", 180, set_ups::wall_run},
    {"salto", 260, set_ups::salto},
    {"fire bloom", 260, set_ups::fire_bloom},
    {"gravok", 420, set_ups::gravok},
    {"spin hammer", 240, set_ups::spin_hammer},
}};

// What the player does in each shot, in the key scripts of --keys, counted
// from the shot's first frame: the fights show the moves they are named
// for instead of a player standing still.
constexpr std::array<std::string_view, 8> SCRIPTS{
    "",
    "",
    "",
    "left@0-150",
    "left@0-90,jump@8-30",
    "right@0-20,special@40-44,special@70-74,special@100-104,right@110-170,special@130-134,attack@170-174,attack@190-194",
    "right@0-40,special@40-100,attack@50-54,right@180-250,attack@250-254,attack@270-274,special@300-330,attack@310-314",
    "jump@20-30,down@26-40,attack@28-32,jump@100-110,down@106-120,attack@108-112",
};

// The fight music at an even intensity.
constexpr float INTENSITY = 0.5f;
// Samples of the fade at each edge of a run, so that cuts do not click.
constexpr std::size_t EDGE = 441;

std::optional<std::vector<float>> render(MusicTheme theme, std::ostream& errors) {
  auto program = zorv_core::audio::library::program(theme);
  if (!program) {
    errors << "warning: the " << zorv_core::audio::library::name(theme) << " music does not build: "
           << program.error().message() << "; its frames are silent\n";
    return std::nullopt;
  }
  auto samples = melodrix::track::export_::render_song_as_played(
      program->document, program->entry, program->base, zorv_core::audio::music::intensity_params(INTENSITY));
  if (!samples || samples->size() < 2) {
    errors << "warning: the " << zorv_core::audio::library::name(theme) << " music does not render"
           << (samples ? std::string() : ": " + samples.error().message()) << "; its frames are silent\n";
    return std::nullopt;
  }
  return std::move(*samples);
}

}  // namespace

std::span<const Shot> shots() { return SHOTS; }

std::span<const std::string_view> scripts() { return SCRIPTS; }

std::expected<std::vector<MusicTheme>, std::string> capture(const zorv_pixel::view::View& view, bool code_art,
                                                            zorv_core::trailer::FrameSpan frames, std::uint32_t width,
                                                            std::uint32_t height, const FrameSink& sink) {
  static_assert(zorv_core::trailer::Staged<Shell>);
  const bool sheets_were = zorv_pixel::art::sheet::sheets_enabled();
  zorv_pixel::art::sheet::use_sheets(!code_art);
  zorv_pixel::art::sheet::clear_sheet_caches();
  zorv_pixel::art::fighter::clear_image_cache();
  const auto tiles = code_art ? zorv_core::options::TilePack::Drawn : zorv_core::options::TilePack::Sheets;

  std::vector<MusicTheme> themes;
  std::string failure;
  const auto spans = zorv_core::trailer::spans(shots());
  for (std::size_t s = 0; s < spans.size() && failure.empty(); ++s) {
    if (spans[s].end() <= frames.first || spans[s].first >= frames.end()) continue;
    Shell shell = set_ups::fresh(tiles);
    shots()[s].set_up(shell);
    Stage::ready(shell);
    // The scripts are the program's own and read (a test holds them to it).
    std::vector<zorv_pixel::cli::KeySpan> script;
    if (auto read = zorv_pixel::cli::parse_script(SCRIPTS[s])) script = std::move(*read);
    for (std::size_t f = spans[s].first; f < spans[s].end() && f < frames.end(); ++f) {
      // The script's keys of the moment are the player's forced holds.
      shell.app.inputs[0].forced = zorv_pixel::cli::held_keys(script, f - spans[s].first);
      if (f >= frames.first) {
        if (auto sent = sink(f, shell.draw_sized(view, width, height)); !sent) {
          failure = sent.error();
          break;
        }
        themes.push_back(Stage::music_theme(shell));
      }
      Stage::step(shell);
    }
  }
  zorv_pixel::art::sheet::use_sheets(sheets_were);
  if (!failure.empty()) return std::unexpected(failure);
  return themes;
}

std::vector<float> soundtrack(std::span<const MusicTheme> themes, std::ostream& errors) {
  std::map<MusicTheme, std::optional<std::vector<float>>> rendered;
  std::vector<float> out;
  out.reserve(themes.size() * SAMPLES_PER_PICTURE * 2);
  for (const auto& [theme, count] : zorv_core::trailer::theme_runs(themes)) {
    auto found = rendered.find(theme);
    if (found == rendered.end()) found = rendered.emplace(theme, render(theme, errors)).first;
    const std::size_t frames = count * SAMPLES_PER_PICTURE;
    const std::size_t start = out.size();
    if (!found->second) {
      out.resize(start + 2 * frames, 0.0f);
      continue;
    }
    const std::vector<float>& song = *found->second;
    const std::size_t song_frames = song.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
      const std::size_t at = 2 * (i % song_frames);
      const float edge = std::min({1.0f, static_cast<float>(i) / EDGE, static_cast<float>(frames - 1 - i) / EDGE});
      out.push_back(song[at] * edge);
      out.push_back(song[at + 1] * edge);
    }
  }
  return out;
}

}  // namespace pixel_tool::trailer
