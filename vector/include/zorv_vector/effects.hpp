#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "planar/vector.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/projectile.hpp"

// The vector style's short-lived visual effects: every cue of the fight
// rules becomes one Effect that moves, ages and is drawn by its kind, and
// every sound event becomes a call on the game's audio. The list keeps
// creation order (the drawing layers by it) and at most the newest
// MAX_EFFECTS entries after each step.
namespace zorv_vector::effects {

using Vec = planar::Vector<float>;
using Colour = std::array<float, 4>;  // red, green, blue, alpha, 0..1

// The most effects kept after an ageing pass; older ones give way.
inline constexpr std::size_t MAX_EFFECTS = 384;

// Seconds each kind lasts, indexed by kind 0..9.
inline constexpr std::array<float, 10> KIND_LIFE{0.28f, 0.35f, 0.22f, 0.5f, 0.3f,
                                                  0.18f, 2.4f, 0.9f, 0.38f, 0.34f};

// The kinds as the drawing knows them.
inline constexpr std::uint8_t KIND_BURST = 0;
inline constexpr std::uint8_t KIND_SPARK = 1;
inline constexpr std::uint8_t KIND_STREAK = 2;
inline constexpr std::uint8_t KIND_RING = 3;
inline constexpr std::uint8_t KIND_DUST = 4;
inline constexpr std::uint8_t KIND_SLASH = 5;
inline constexpr std::uint8_t KIND_SCORCH = 6;  // drawn behind the fighters
inline constexpr std::uint8_t KIND_DEBRIS = 7;
inline constexpr std::uint8_t KIND_WINGS = 8;
inline constexpr std::uint8_t KIND_DROPLET = 9;

// Downward pull of the falling kinds, world pixels per second squared.
inline constexpr float FALL = 900.0f;

struct Effect {
  Vec position;      // world pixels
  Vec velocity;      // world pixels per second
  float age = 0.0f;  // seconds since creation
  float life = 0.0f; // seconds the effect lasts
  Colour colour{};
  float parameter = 0.0f;  // size or strength, read by the kind's drawing
  float angle = 0.0f;      // radians, read by the kind's drawing
  std::uint8_t kind = 0;   // 0..9

  // The effect a cue of the rules becomes.
  static Effect from(const zorv_core::fight::event::Cue& cue);

  // A kind-2 streak at (x, y) pointing along its velocity.
  static Effect speed_line(float x, float y, float vx, float vy, const Colour& colour, float parameter);

  // Moves by its velocity, then the kind's own motion (falling, spinning,
  // slowing), then ages by dt.
  void update(float dt);

  // age / life held to 0..1; the drawing animates by it.
  float progress() const;

  friend bool operator==(const Effect&, const Effect&) = default;
};

// The colour of four bytes, each divided by 255.
Colour colour_of(const zorv_core::fight::event::Rgba& rgba);

// Drains the event list in order: cues are appended to the effect list,
// positioned sounds are panned against the audio's listener, centred sounds
// play at the centre. The event list is empty afterwards.
void render_events(zorv_core::fight::event::Sink& events, std::vector<Effect>& effects,
                   zorv_core::audio::Audio& audio);

// A sound at world x: panned by its distance from the listener over 900
// pixels, at volume 1.
void play_at(zorv_core::audio::Audio& audio, std::uint8_t id, float x);

// The same at volume 0.6 + 0.5 x scale (the scale held to 0..1).
void play_scaled(zorv_core::audio::Audio& audio, std::uint8_t id, float x, float scale);

// One ageing pass: every effect moves and ages by dt, the spent ones (age
// at or past life) go, and of the rest only the newest MAX_EFFECTS stay.
// Order is kept.
void age_effects(std::vector<Effect>& effects, float dt);

// A beam of a fighter of size 48 from a muzzle point along a unit direction,
// for tools that stage beams and clashes.
zorv_core::fight::projectile::Projectile beam_at(std::uint64_t owner, Vec muzzle, Vec direction, float damage,
                                                 zorv_core::fight::event::Rgba colour, float charge);

}  // namespace zorv_vector::effects
