#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"

// The colours of a code-drawn fighter: ten materials of three tones each,
// the outline ink and the glint of ghostly silhouettes.
namespace zorv_pixel::art::palette {

using color::Rgba;

enum class Material : std::uint8_t { Main, Second, Skin, Accent, Trim, Boot, Glove, Hair, EyeWhite, Pupil };
inline constexpr std::size_t MATERIAL_COUNT = 10;

// Shade, base and light of one material.
struct Tones {
  Rgba shade, base, light;
  friend constexpr bool operator==(const Tones&, const Tones&) = default;
};

// The light and shade of a base colour: each channel moved toward
// (255, 255, 240, 255) by 0.38, and toward (16, 8, 32, 255) by 0.32.
Tones tones_of(Rgba base);

struct Palette {
  std::array<Tones, MATERIAL_COUNT> materials{};
  Rgba ink{};
  Rgba glint{244, 240, 255, 255};

  // The kind's colours; with `super` the emerald super colours (gold for
  // most kinds) before shades and lights are derived.
  static Palette of(zorv_core::roster::CharacterKind kind, bool super);

  const Tones& operator[](Material m) const { return materials[static_cast<std::size_t>(m)]; }
  // (base, light) of Main to Hair, the ramp of the rim light.
  std::array<raster::RampStep, 8> rim_pairs() const;
  // The 30 material colours slot by slot (shade, base, light), ink, glint.
  std::array<Rgba, 32> colors() const;

  friend constexpr bool operator==(const Palette&, const Palette&) = default;
};

}  // namespace zorv_pixel::art::palette
