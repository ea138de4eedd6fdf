/*
 * Turns the saved settings and progress into key=value lines and back, and loads or saves them
 * through a storage location. to_text() writes every key. from_text() tolerates missing, unknown
 * or malformed lines, keeps defaults for anything it cannot read, and maps older volume keys onto
 * steps. Store::load() marks the store read-only when reading fails, and Store::save() then writes
 * nothing.
 */
#include "zorv_core/save.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

#include "scalars/number_text.hpp"
#include "scalars/text.hpp"
#include "zorv_core/world.hpp"

namespace zorv_core::save {

// Keeps the stars array and the world table the same length, since both loops index them by the
// same w.
static_assert(WORLD_COUNT == std::tuple_size_v<decltype(world::WORLDS)>);

namespace {

using scalars::number_text::parse_int;

std::string_view yes_no(bool value) { return value ? "true" : "false"; }

void line(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += '\n';
}

// Used for numbers; byte-sized fields such as steps and difficulty widen to unsigned long here.
void line(std::string& out, std::string_view key, unsigned long value) {
  line(out, key, std::to_string(value));
}

// An enumerated setting from its word; any other word gives its default.
template <options::Choice T>
T choice_or_default(std::string_view word) {
  // Unknown or empty words give the setting's default.
  return options::from_key<T>(word).value_or(options::default_value<T>());
}

// An old volume in tenths (10 meaning full) as a step.
std::uint8_t legacy_step(std::uint8_t tenths) {
  // Zero stays muted; values above 10 are capped, so 7 becomes 70 percent before from_percent
  // converts it to a step.
  if (tenths == 0) return 0;
  const auto percent = static_cast<std::uint8_t>(std::min<std::uint8_t>(tenths, 10) * 10);
  return volume::Volume::from_percent(percent).step;
}

}  // namespace

std::string Save::to_text() const {
  const Settings& s = settings;
  std::string out;
  line(out, "master_step", s.master_step.step);
  line(out, "music_step", s.music_step.step);
  line(out, "effects_step", s.effects_step.step);
  line(out, "fullscreen", yes_no(s.fullscreen));
  line(out, "difficulty", s.difficulty);
  line(out, "bindings", s.bindings);
  line(out, "show_intro", yes_no(s.show_intro));
  line(out, "landscape", options::word(s.landscape));
  line(out, "tile_pack", options::word(s.tile_pack));
  line(out, "time_of_day", options::word(s.time_of_day));
  line(out, "weather", options::word(s.weather));
  line(out, "hazards", options::word(s.hazards));
  line(out, "pickups", options::word(s.pickups));
  line(out, "graphics", options::word(s.graphics));
  line(out, "best_step", best_step);
  line(out, "wins", wins);
  line(out, "clears", clears);
  line(out, "booted", yes_no(booted));
  for (std::size_t w = 0; w < WORLD_COUNT; ++w) {
    line(out, "stars." + std::string(world::WORLDS[w].key), stars[w]);
  }
  return out;
}

Save Save::from_text(std::string_view text) {
  Save save;
  Settings& s = save.settings;
  // The step keys win over the legacy volume keys whatever their order.
  bool music_given = false;
  bool effects_given = false;
  std::optional<std::uint8_t> legacy_music;
  std::optional<std::uint8_t> legacy_effects;

  // Lines without '=' are skipped, keys and values are trimmed, and unknown keys are ignored.
  for (const std::string_view raw : scalars::text::split_lines(text)) {
    const auto equals = raw.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = scalars::text::trim(raw.substr(0, equals));
    const std::string_view value = scalars::text::trim(raw.substr(equals + 1));

    // An unparseable value leaves the step as it was; a parsed one is capped at Volume::MAX.
    const auto step = [&](volume::Volume& target, bool* given) {
      if (const auto n = parse_int<std::uint8_t>(value)) {
        target.step = std::min<std::uint8_t>(*n, volume::Volume::MAX);
        if (given) *given = true;
      }
    };
    // Unlike step, an unparseable count is reset to 0.
    const auto count = [&](std::uint32_t& target) { target = parse_int<std::uint32_t>(value).value_or(0); };

    if (key == "master_step") {
      step(s.master_step, nullptr);
    } else if (key == "music_step") {
      step(s.music_step, &music_given);
    } else if (key == "effects_step") {
      step(s.effects_step, &effects_given);
    } else if (key == "volume" || key == "music_volume" || key == "effects_volume") {
      const auto n = parse_int<std::uint8_t>(value);
      if (!n) continue;
      const std::uint8_t legacy = legacy_step(*n);
      if (key != "effects_volume") legacy_music = legacy;
      if (key != "music_volume") legacy_effects = legacy;
    } else if (key == "fullscreen") {
      // Only the exact words change fullscreen, while show_intro and booted treat any word but
      // "true" as false.
      if (value == "true") s.fullscreen = true;
      if (value == "false") s.fullscreen = false;
    } else if (key == "show_intro") {
      s.show_intro = value == "true";
    } else if (key == "booted") {
      save.booted = value == "true";
    } else if (key == "difficulty") {
      if (const auto n = parse_int<std::uint8_t>(value)) {
        // Difficulty is held within 1..5.
        s.difficulty = std::clamp<std::uint8_t>(*n, 1, 5);
      }
    } else if (key == "bindings") {
      s.bindings = std::string(value);
    } else if (key == "landscape") {
      s.landscape = choice_or_default<style::Style>(value);
    } else if (key == "tile_pack") {
      s.tile_pack = choice_or_default<options::TilePack>(value);
    } else if (key == "time_of_day") {
      s.time_of_day = choice_or_default<options::TimeOfDay>(value);
    } else if (key == "weather") {
      s.weather = choice_or_default<options::Weather>(value);
    } else if (key == "hazards") {
      s.hazards = choice_or_default<options::Hazards>(value);
    } else if (key == "pickups") {
      s.pickups = choice_or_default<options::PickupRate>(value);
    } else if (key == "graphics") {
      s.graphics = choice_or_default<options::Graphics>(value);
    } else if (key == "best_step") {
      count(save.best_step);
    } else if (key == "wins") {
      count(save.wins);
    } else if (key == "clears") {
      count(save.clears);
    } else if (key.starts_with("stars.")) {
      // The text after "stars." picks the world by its key; unknown worlds are ignored.
      const std::string_view world_key = key.substr(6);
      for (std::size_t w = 0; w < WORLD_COUNT; ++w) {
        if (world::WORLDS[w].key == world_key) count(save.stars[w]);
      }
    }
  }

  // Legacy volumes never touch the master step.
  if (!music_given && legacy_music) s.music_step.step = *legacy_music;
  if (!effects_given && legacy_effects) s.effects_step.step = *legacy_effects;
  return save;
}

Store Store::platform() { return Store{storage::Location::platform()}; }

Store Store::at(const std::filesystem::path& folder) { return Store{storage::Location::file(folder)}; }

Save Store::load() {
  // With no location, defaults are used and nothing is read.
  if (!location) return Save{};
  const auto text = location->read();
  if (!text) {
    // Setting read_only stops save() from replacing an unreadable file with these defaults.
    read_only = true;
    const std::string line = "Error: cannot read the settings file " + text.error().message() +
                             "; playing with the default settings, and changes are kept in memory only for this run\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return Save{};
  }
  // A successful read that holds no text also gives defaults.
  if (!*text) return Save{};
  return Save::from_text(**text);
}

void Store::save(const Save& save) const {
  // Writes nothing without a location or after a failed load; a failed write is reported on
  // stderr.
  if (!location || read_only) return;
  const auto written = location->write(save.to_text());
  if (!written) {
    const std::string line = written.error() + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace zorv_core::save
