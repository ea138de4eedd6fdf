#pragma once

#include <array>
#include <cstddef>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/trailer.hpp"
#include "zorv_pixel/shell.hpp"

// The pixel trailer: its length and the frames of its shots, and the pixel
// Shell as a stage the trailer capture drives.
namespace zorv_pixel::trailer {

using zorv_core::trailer::FrameSpan;

inline constexpr std::size_t SHOT_COUNT = 8;

// The frames the pixel trailer runs.
std::size_t frame_count();

// The pixel trailer's shots as frame spans, back to back from frame 0 to
// frame_count().
std::array<FrameSpan, SHOT_COUNT> plan();

}  // namespace zorv_pixel::trailer

// The pixel Shell as a trailer stage: the music of the App's selected world,
// one fixed step per frame, and the match camera snapped when a match exists.
template <>
struct zorv_core::trailer::Stage<zorv_pixel::shell::Shell> {
  static zorv_core::audio::library::MusicTheme music_theme(const zorv_pixel::shell::Shell& shell);
  static void step(zorv_pixel::shell::Shell& shell);
  static void ready(zorv_pixel::shell::Shell& shell);
};
