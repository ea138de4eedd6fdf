#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "scalars/stop.hpp"
#include "zorv_core/style.hpp"
#include "zorv_core/world/theme.hpp"

// The enumerated player settings, their settings-file words and their cyclic
// stepping, and the time-of-day grading of a world theme.
namespace zorv_core::options {

enum class TilePack : std::uint8_t { Sheets, Drawn };
enum class TimeOfDay : std::uint8_t { Auto, Day, Dusk, Night };
enum class Weather : std::uint8_t { Auto, Clear, Rain, Snow, Fog, Storm };
enum class Hazards : std::uint8_t { All, Harmless, Off };
enum class PickupRate : std::uint8_t { Off, Few, Normal, Many };
enum class Graphics : std::uint8_t { Vector, Pixel };

inline constexpr std::array<std::string_view, 2> TILE_PACK_WORDS{"sheets", "drawn"};
inline constexpr std::array<std::string_view, 4> TIME_OF_DAY_WORDS{"auto", "day", "dusk", "night"};
inline constexpr std::array<std::string_view, 6> WEATHER_WORDS{"auto", "clear", "rain", "snow", "fog", "storm"};
inline constexpr std::array<std::string_view, 3> HAZARDS_WORDS{"all", "harmless", "off"};
inline constexpr std::array<std::string_view, 4> PICKUP_RATE_WORDS{"off", "few", "normal", "many"};
inline constexpr std::array<std::string_view, 2> GRAPHICS_WORDS{"vector", "pixel"};

constexpr std::span<const std::string_view> choice_words(TilePack) { return TILE_PACK_WORDS; }
constexpr std::span<const std::string_view> choice_words(TimeOfDay) { return TIME_OF_DAY_WORDS; }
constexpr std::span<const std::string_view> choice_words(Weather) { return WEATHER_WORDS; }
constexpr std::span<const std::string_view> choice_words(Hazards) { return HAZARDS_WORDS; }
constexpr std::span<const std::string_view> choice_words(PickupRate) { return PICKUP_RATE_WORDS; }
constexpr std::span<const std::string_view> choice_words(Graphics) { return GRAPHICS_WORDS; }

constexpr TilePack choice_default(TilePack) { return TilePack::Sheets; }
constexpr TimeOfDay choice_default(TimeOfDay) { return TimeOfDay::Auto; }
constexpr Weather choice_default(Weather) { return Weather::Auto; }
constexpr Hazards choice_default(Hazards) { return Hazards::All; }
constexpr PickupRate choice_default(PickupRate) { return PickupRate::Normal; }
constexpr Graphics choice_default(Graphics) { return Graphics::Vector; }

// An enumerated setting: a one-byte enum whose values are the indices
// 0 .. N-1, with its settings words (`choice_words`, one per value in index
// order) and its default (`choice_default`) found beside the type.
// Implemented by style::Style, TilePack, TimeOfDay, Weather, Hazards,
// PickupRate and Graphics.
template <typename T>
concept Choice = std::is_enum_v<T> && sizeof(T) == 1 && requires(T v) {
  { choice_words(v) } -> std::same_as<std::span<const std::string_view>>;
  { choice_default(v) } -> std::same_as<T>;
};

// The number of values of a setting.
template <Choice T>
constexpr std::size_t value_count() {
  return choice_words(T{}).size();
}

// The value a setting takes when nothing (or nothing valid) chose one.
template <Choice T>
constexpr T default_value() {
  return choice_default(T{});
}

// The value `delta` places after this one, wrapping around both ends (so -1
// from the first value gives the last).
template <Choice T>
constexpr T stepped(T value, std::int8_t delta) {
  const int count = static_cast<int>(value_count<T>());
  int index = (static_cast<int>(value) + delta) % count;
  if (index < 0) index += count;
  return static_cast<T>(index);
}

// The value whose settings word is exactly `word` (case-sensitive, no
// surrounding blanks); none for any other text.
template <Choice T>
constexpr std::optional<T> from_key(std::string_view word) {
  const auto words = choice_words(T{});
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return static_cast<T>(i);
  }
  return std::nullopt;
}

// The settings word of a value.
template <Choice T>
constexpr std::string_view word(T value) {
  const auto words = choice_words(value);
  const auto index = static_cast<std::size_t>(value);
  if (index >= words.size()) {
    scalars::stop("setting value " + std::to_string(index) + " beyond its " + std::to_string(words.size()) +
                  " values");
  }
  return words[index];
}

// A colour moved toward the time of day's target colour: each channel c
// becomes c + (target - c) * amount, rounded half away from zero. Auto
// returns the colour unchanged.
world::theme::Rgb grade(TimeOfDay time, world::theme::Rgb colour);

// The theme with its five colours graded; the style bytes stay.
world::theme::WorldTheme graded(TimeOfDay time, const world::theme::WorldTheme& theme);

}  // namespace zorv_core::options
