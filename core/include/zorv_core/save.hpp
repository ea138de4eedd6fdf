#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "zorv_core/options.hpp"
#include "zorv_core/storage.hpp"
#include "zorv_core/style.hpp"
#include "zorv_core/volume.hpp"

// The player's settings and arcade progress, and the text file that keeps
// them between runs.
namespace zorv_core::save {

// The number of worlds, each with a star count of its own.
inline constexpr std::size_t WORLD_COUNT = 4;

struct Settings {
  volume::Volume master_step{31};
  volume::Volume music_step{28};
  volume::Volume effects_step{28};
  bool fullscreen = false;
  std::uint8_t difficulty = 3;  // 1 to 5
  // The name of the control layout, shown on the settings screens.
  std::string bindings = "default";
  bool show_intro = false;
  style::Style landscape = style::Style::Auto;
  options::TilePack tile_pack = options::TilePack::Sheets;
  options::TimeOfDay time_of_day = options::TimeOfDay::Auto;
  options::Weather weather = options::Weather::Auto;
  options::Hazards hazards = options::Hazards::All;
  options::PickupRate pickups = options::PickupRate::Normal;
  options::Graphics graphics = options::Graphics::Vector;

  float master_gain() const { return master_step.gain(); }
  float music_gain() const { return music_step.gain(); }
  float effects_gain() const { return effects_step.gain(); }

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Everything the file holds.
struct Save {
  Settings settings;
  std::uint32_t best_step = 0;  // the furthest arcade stage won, as stage index + 1
  std::uint32_t wins = 0;       // arcade stages won
  std::uint32_t clears = 0;     // arcade ladders completed
  // Boss stages won in the arcade, per world in world-table order.
  std::array<std::uint32_t, WORLD_COUNT> stars{};
  bool booted = false;  // the Title screen has been reached once

  // The file's text: 22 lines of key=value in a fixed order.
  std::string to_text() const;

  // Reads leniently: lines without "=", unknown keys and bad values never
  // stop the reading; what is missing keeps its default.
  static Save from_text(std::string_view text);

  friend bool operator==(const Save&, const Save&) = default;
};

// Where the game keeps its file; without a location it loads the defaults
// and never writes.
struct Store {
  std::optional<storage::Location> location;
  // Set by a load that found the file but could not read it: writing the
  // defaults over it would lose the player's progress, so nothing is written
  // there for the rest of the run and changes live in memory only.
  bool read_only = false;

  static Store platform();
  static Store at(const std::filesystem::path& folder);

  // The saved settings and progress; the defaults when there is no location
  // or no file yet. A file that is there but cannot be read gives the
  // defaults too, with one line on standard error, and makes the store
  // read-only.
  Save load();

  // Writes the whole save, unless the store is read-only. A failure is
  // reported as one line on standard error and changes nothing else.
  void save(const Save& save) const;
};

}  // namespace zorv_core::save
