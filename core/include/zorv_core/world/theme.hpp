#pragma once

#include <array>
#include <cstdint>

// The constant looks of the levels: one theme per world and six further
// landscape themes that the landscape setting can pick instead.
namespace zorv_core::world::theme {

// A colour as three bytes.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The look of a level: four style bytes, then five colours.
struct WorldTheme {
  // 1 for the castle look (floor spikes are drawn as lava), else 0.
  std::uint8_t castle_look = 0;
  // Drawing variant 0 to 3 of kill zones and stage elements.
  std::uint8_t stage_style = 0;
  // Music of areas with this theme: 0 forest, 1 tower, 2 dunes, 3 forge.
  std::uint8_t music_look = 0;
  // Landscape 0 to 9: grass, night peaks, desert, castle, snow, beach,
  // haunted, jungle, factory, space.
  std::uint8_t landscape = 0;
  Rgb body;      // a solid block
  Rgb face;      // a solid block's inner face
  Rgb top;       // the top layer of a block with air above it
  Rgb platform;  // one-way platforms
  Rgb accent;    // the bright accent of the HUD and the match banner

  friend constexpr bool operator==(const WorldTheme&, const WorldTheme&) = default;
};

// The themes of worlds 0 to 3: grass, night peaks, desert, castle.
inline constexpr std::array<WorldTheme, 4> WORLD_THEMES{{
    {0, 0, 0, 0, {70, 50, 40}, {92, 66, 50}, {96, 168, 72}, {200, 170, 110}, {255, 216, 96}},
    {0, 1, 1, 1, {44, 48, 76}, {62, 68, 104}, {170, 200, 255}, {150, 170, 220}, {150, 210, 255}},
    {0, 2, 2, 2, {150, 90, 56}, {196, 130, 80}, {246, 196, 120}, {226, 170, 110}, {255, 170, 110}},
    {1, 3, 3, 3, {44, 32, 36}, {66, 46, 48}, {214, 92, 44}, {160, 128, 116}, {255, 120, 60}},
}};

// The extra landscape themes: snow, beach, haunted, jungle, factory, space.
inline constexpr std::array<WorldTheme, 6> LANDSCAPE_THEMES{{
    {0, 0, 1, 4, {70, 84, 120}, {96, 112, 150}, {236, 244, 255}, {170, 200, 230}, {180, 230, 255}},
    {0, 0, 0, 5, {176, 140, 84}, {208, 176, 112}, {244, 224, 160}, {200, 150, 90}, {255, 236, 120}},
    {0, 1, 1, 6, {52, 44, 64}, {74, 64, 92}, {110, 150, 120}, {120, 90, 70}, {170, 255, 190}},
    {0, 0, 0, 7, {58, 44, 30}, {80, 60, 40}, {40, 140, 50}, {150, 110, 60}, {200, 255, 90}},
    {0, 0, 3, 8, {60, 64, 76}, {84, 90, 106}, {220, 150, 40}, {140, 150, 170}, {120, 220, 255}},
    {0, 1, 1, 9, {40, 40, 58}, {62, 62, 88}, {150, 170, 200}, {120, 130, 170}, {255, 210, 120}},
}};

}  // namespace zorv_core::world::theme
