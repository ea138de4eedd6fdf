#pragma once

#include <array>
#include <cstdint>

#include "planar/vector.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/projection.hpp"
#include "zorv_pixel/surface.hpp"

// The short-lived pixel effects of a match (bursts, rings, sparks, debris,
// dust, puffs, slashes): made from the visual cues that the fight rules
// emit, aged once per step by the match, and drawn pixel by pixel through
// a surface, so the same effect draws on the processor canvas and on the
// transparent front layer alike.
namespace zorv_pixel::effects {

using Vec = planar::Vector<float>;
using color::Rgba;

// Effect kinds and what each becomes on screen.
inline constexpr std::uint8_t BURST = 0;   // filled disc growing from half to full size
inline constexpr std::uint8_t CHIP = 1;    // square shrinking to half size, falls
inline constexpr std::uint8_t SPARK = 2;   // line along the turn, half length = size
inline constexpr std::uint8_t RING = 3;    // ring growing from a fifth to full size
inline constexpr std::uint8_t DUST = 4;    // small disc, falls
inline constexpr std::uint8_t SLASH = 5;   // line along the turn, half length = size / 2
inline constexpr std::uint8_t SCORCH = 6;  // flat ellipse at 60 % of its alpha
inline constexpr std::uint8_t DEBRIS = 7;  // square shrinking to half size, falls
inline constexpr std::uint8_t SWIPE = 8;   // slanted slash toward the facing side
inline constexpr std::uint8_t DROP = 9;    // small disc, slows down
inline constexpr std::size_t KIND_COUNT = 10;

// Seconds each kind lives.
inline constexpr std::array<float, KIND_COUNT> LIFETIME{0.28f, 0.35f, 0.22f, 0.5f, 0.3f,
                                                        0.18f, 2.4f,  0.9f,  0.38f, 0.34f};

struct Effect {
  Vec position;  // world units
  Vec velocity;  // world units per second
  float age = 0.0f;
  float lifetime = LIFETIME[BURST];
  Rgba colour;
  float size = 0.0f;  // world units
  // An angle in radians for sparks and slashes, a facing sign for swipes;
  // unread by the other kinds.
  float turn = 0.0f;
  std::uint8_t kind = BURST;

  // The effect a cue becomes, at age 0.
  static Effect from(const zorv_core::fight::event::Cue& cue);

  // Moves by the velocity, lets chips, dust and debris fall and drops slow
  // down, then ages by dt.
  void update(float dt);
  // age / lifetime, clamped to 0..1.
  float progress() const;
  bool alive() const { return age < lifetime; }

  // Draws the effect: a world point (x, y) lands on the surface pixel
  // (round(x scale) - origin_x, round(y scale) - origin_y).
  template <surface::SizedSurface S>
  void draw(S& surface, std::int32_t origin_x, std::int32_t origin_y, float scale) const;

  friend bool operator==(const Effect&, const Effect&) = default;
};

using projection::Pixel;

// Every pixel within max(radius, 1) of the centre, blended.
template <surface::SizedSurface S>
void disc(S& surface, Pixel centre, float radius, Rgba colour);

// A line of 2n + 1 points from centre - half to centre + half, n the larger
// component of the half vector rounded up (at least 1), blended.
template <surface::SizedSurface S>
void stroke(S& surface, Pixel centre, Vec half, Rgba colour);

}  // namespace zorv_pixel::effects
