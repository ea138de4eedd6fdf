#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "planar/vector.hpp"

// What a fight step wants seen or heard. The rules never draw and never play
// sound: they append events to a list that the front-ends drain after the
// step, in order, turning every cue into a timed effect and every sound into
// a call to the game audio.
namespace zorv_core::fight::event {

using Vec = planar::Vector<float>;

// A colour as four bytes R, G, B, A.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The visual cues. Points and velocities are world units (per second); sizes
// are world units and scale with the fighter's size.
namespace cue {

// Impact bursts: hits, crashes, stomps, the super blast, the rush finish.
struct Burst {
  Rgba colour;
  float radius = 0.0f;
  Vec point;
  friend bool operator==(const Burst&, const Burst&) = default;
};

// Circular flashes: pickups, form changes, blocks, warps, jumps and more.
struct Flash {
  Rgba colour;
  float radius = 0.0f;
  Vec point;
  friend bool operator==(const Flash&, const Flash&) = default;
};

// Slash marks: the rush, unblockable strikes.
struct Slash {
  Rgba colour;
  float size = 0.0f;
  float angle = 0.0f;  // radians
  Vec point;
  friend bool operator==(const Slash&, const Slash&) = default;
};

// Flying sparks.
struct Spark {
  Rgba colour;
  float width = 0.0f;
  Vec point;
  Vec velocity;
  friend bool operator==(const Spark&, const Spark&) = default;
};

// Speed streaks and trails.
struct Streak {
  Rgba colour;
  float width = 0.0f;
  Vec point;
  Vec velocity;
  friend bool operator==(const Streak&, const Streak&) = default;
};

// Dust puffs and debris specks.
struct Dust {
  Vec point;
  Vec velocity;
  friend bool operator==(const Dust&, const Dust&) = default;
};

// The boss's ground ring.
struct Ring {
  float radius = 0.0f;
  float angle = 0.0f;
  Vec point;
  friend bool operator==(const Ring&, const Ring&) = default;
};

// Pieces of broken blocks.
struct Debris {
  float size = 0.0f;
  Vec point;
  Vec velocity;
  friend bool operator==(const Debris&, const Debris&) = default;
};

// One of a pair of splash wings at a fighter's feet.
struct Wings {
  std::int8_t side = 1;  // -1 left, +1 right
  float scale = 0.0f;
  Vec point;
  friend bool operator==(const Wings&, const Wings&) = default;
};

// Drops from grabs and projectile hits.
struct Droplet {
  float size = 0.0f;
  Vec point;
  Vec velocity;
  friend bool operator==(const Droplet&, const Droplet&) = default;
};

}  // namespace cue

// The ten cue kinds; the variant index is the event tag 0..9.
using Cue = std::variant<cue::Burst, cue::Flash, cue::Slash, cue::Spark, cue::Streak, cue::Dust,
                         cue::Ring, cue::Debris, cue::Wings, cue::Droplet>;

// A sound effect at a horizontal position. A sound without a scale and one
// with scale 1.0 are different events: the audio decides what a scale means.
struct Sound {
  std::optional<float> scale;
  float x = 0.0f;
  std::uint8_t id = 0;
  friend bool operator==(const Sound&, const Sound&) = default;
};

// A sound without a position.
struct CentredSound {
  std::uint8_t id = 0;
  friend bool operator==(const CentredSound&, const CentredSound&) = default;
};

using Event = std::variant<Cue, Sound, CentredSound>;

// The event's tag: 0..9 the cue kinds in the order of Cue, 10 Sound,
// 11 CentredSound.
std::uint8_t tag(const Event& event);

// The event list of a fight step. Every operation appends one event at the
// end; the list keeps its storage when cleared, so a front-end that clears it
// every step stops allocating once it has seen its busiest step.
struct Sink {
  std::vector<Event> events;

  void event(const Event& e) { events.push_back(e); }
  void sound(std::uint8_t id, float x) { events.push_back(Sound{std::nullopt, x, id}); }
  void sound_scaled(std::uint8_t id, float x, float scale) { events.push_back(Sound{scale, x, id}); }
  void cue(const Cue& c) { events.push_back(c); }

  void clear() { events.clear(); }
  bool empty() const { return events.empty(); }
  std::size_t size() const { return events.size(); }
};

}  // namespace zorv_core::fight::event
