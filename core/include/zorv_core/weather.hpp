#pragma once

#include <cstdint>
#include <vector>

// Rain, snow and lightning as pure functions of the time: every particle
// follows from its index through a fixed integer hash, so the same call always
// gives the same weather.
namespace zorv_core::weather {

// One rain streak or snow flake, positions as fractions of the screen.
struct Particle {
  float x = 0.0f;       // 0 to 1 of the screen width
  float y = 0.0f;       // 0 to 1 of the screen height, growing downward
  float length = 0.0f;  // rain: streak length as a fraction of the height; 0 for snow
  float sway = 0.0f;    // snow: the sideways sway already added into x; 0 for rain
  float alpha = 0.0f;   // opacity

  friend constexpr bool operator==(const Particle&, const Particle&) = default;
};

// The salts that keep each per-particle draw independent of the others.
namespace salt {
inline constexpr std::uint32_t FALL_SPEED = 2445500225u;
inline constexpr std::uint32_t SWAY_PHASE = 2644177943u;
inline constexpr std::uint32_t SWAY_RATE = 397355436u;
inline constexpr std::uint32_t STREAK_LENGTH = 596033154u;
inline constexpr std::uint32_t VERTICAL_OFFSET = 2246822507u;
inline constexpr std::uint32_t HORIZONTAL_OFFSET = 198677718u;
inline constexpr std::uint32_t OPACITY = 2842855661u;
inline constexpr std::uint32_t LIGHTNING = 3240211097u;
}  // namespace salt

// The integer hash of v mapped to 0 .. 1 (its low 16 bits over 65535).
float unit(std::uint32_t v);

// The draw of particle `index` with a salt: unit(index * 2654435769 + salt),
// wrapping.
float draw(std::uint32_t index, std::uint32_t salt);

// `count` particles in index order at `time` seconds: snow when `snow`,
// else rain. Particle i is the same whatever the count.
std::vector<Particle> particles(bool snow, std::uint32_t count, float time);

// Particle `index` of that list alone, for painters that draw every frame
// without building the list.
Particle particle(bool snow, std::uint32_t index, float time);

// The brightness of a storm's lightning, 0 to 0.22, to be added as a white
// overlay: one flash of 0.35 s in every window of 4 s, 0 before time 0.
float lightning(float time);

}  // namespace zorv_core::weather
