#pragma once

#include <variant>

#include "zorv_core/audio/library.hpp"

// The messages the game sends to its music player.
namespace zorv_core::audio::music {

// One message: a plain value of a few bytes.
struct Command {
  // Switch the music to this theme.
  struct Theme {
    library::MusicTheme theme;
    friend bool operator==(const Theme&, const Theme&) = default;
  };
  // The fight intensity, 0..1, a multiple of 1/20.
  struct Intensity {
    float value;
    friend bool operator==(const Intensity&, const Intensity&) = default;
  };
  // The linear music gain: master volume x music volume, or 0 while muted.
  struct Volume {
    float value;
    friend bool operator==(const Volume&, const Volume&) = default;
  };

  std::variant<Theme, Intensity, Volume> kind;

  friend bool operator==(const Command&, const Command&) = default;
};

}  // namespace zorv_core::audio::music
