#pragma once

#include <cstdint>
#include <string_view>

#include "zorv_core/options.hpp"
#include "zorv_core/style.hpp"
#include "zorv_core/world/theme.hpp"
#include "zorv_pixel/color.hpp"

namespace zorv_core::app {
struct App;
}

// What every painter of one frame agrees on: the art look (tile pack, time
// of day, weather, landscape style) held per thread, the world themes under
// that look, the time-of-day tint, and the stateless hash from which all
// code-drawn art takes its variation.
namespace zorv_pixel::art::look {

using color::Rgba;
using zorv_core::world::theme::WorldTheme;

struct Look {
  zorv_core::options::TilePack tile_pack = zorv_core::options::TilePack::Sheets;
  zorv_core::options::TimeOfDay time_of_day = zorv_core::options::TimeOfDay::Auto;
  zorv_core::options::Weather weather = zorv_core::options::Weather::Auto;
  zorv_core::style::Style landscape = zorv_core::style::Style::Auto;

  // The theme that applies to a world under this look: the style's theme
  // for grass to space, else the world's own (index taken modulo 4).
  WorldTheme theme(std::uint32_t world) const;

  // The look of a frame: tile pack, time of day and weather from the saved
  // settings; the landscape the App holds for the match, except in Arcade
  // mode, where every stage shows its own world's look (auto).
  static Look of(const zorv_core::app::App& app);

  friend constexpr bool operator==(const Look&, const Look&) = default;
};

// The name of a landscape choice as the screens show it: "Auto", "Grass",
// "Night peaks", "Desert", "Castle", "Snow", "Beach", "Haunted", "Jungle",
// "Factory", "Space".
std::string_view look_name(zorv_core::style::Style style);

// Stores the look of the frame about to be painted, for this thread.
void set_look(Look look);
// This thread's look; the default look before any was stored.
Look look();

// The theme with a landscape index 0 to 9 (worlds 0 to 3, then the six
// further landscapes); indices above 9 wrap into the further ones.
WorldTheme theme_of_landscape(std::uint8_t landscape_index);

// The colour tinted for a time of day: each of R, G, B moves toward the
// time's target (day (255, 244, 208) by 0.22, dusk (208, 88, 88) by 0.34,
// night (16, 24, 80) by 0.5); auto and fully transparent colours stay as
// they are; alpha never changes.
Rgba graded(zorv_core::options::TimeOfDay time, Rgba colour);

// The art hash: h ^= h >> 15; h *= 0x2C1B3C6D; h ^= h >> 12;
// h *= 0x297A2D39; h ^= h >> 15 (wrapping).
constexpr std::uint32_t hash_mix(std::uint32_t h) {
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// hash_mix((x * 0x9E3779B1) ^ (y * 0x85EBCA6B) ^ salt), signed inputs by
// their two's-complement bits.
constexpr std::uint32_t cell_hash(std::int32_t x, std::int32_t y, std::uint32_t salt) {
  return hash_mix((static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu) ^ salt);
}

// (seed + n) * 0xC2B2AE35: a salt that differs per seed.
constexpr std::uint32_t seed_key(std::uint32_t seed, std::uint32_t n) { return (seed + n) * 0xC2B2AE35u; }

// Fractions of a hash, single precision in 0..1.
inline float byte_fraction(std::uint32_t h) { return static_cast<float>(h & 0xFFu) / 255.0f; }
inline float fraction16(std::uint32_t h) { return static_cast<float>(h & 0xFFFFu) / 65535.0f; }
inline float thousandths(std::uint32_t h) { return static_cast<float>(h % 1000u) / 1000.0f; }

// Smooth one-dimensional noise in 0..1 with cells `period` long.
float value_noise(float x, float period, std::uint32_t key);

}  // namespace zorv_pixel::art::look
