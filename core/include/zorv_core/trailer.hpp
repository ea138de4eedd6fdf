#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "zorv_core/audio/library.hpp"

// Helpers for the capture tools that cut trailers from scripted play: the
// stage a capture drives (either front-end), the shots it plays on it, the
// frames each shot covers and the music of the captured frames.
namespace zorv_core::trailer {

// What a front-end offers the trailer capture, as static operations on the
// front-end type S. Each front-end specialises it:
//   static audio::library::MusicTheme music_theme(const S&)  the music now;
//   static void step(S&)   one captured frame of play (1/60 s);
//   static void ready(S&)  the camera on its target at once, so a frame
//                          drawn right after a shot's set-up frames it.
template <class S>
struct Stage;

// A front-end type with a Stage specialisation.
template <class S>
concept Staged = requires(S& stage, const S& seen) {
  { Stage<S>::music_theme(seen) } -> std::same_as<audio::library::MusicTheme>;
  { Stage<S>::step(stage) } -> std::same_as<void>;
  { Stage<S>::ready(stage) } -> std::same_as<void>;
};

// One shot of a trailer: a scripted piece of play set up on the stage and
// captured for `frame_count` frames.
template <class S>
struct Shot {
  std::string_view name;
  std::size_t frame_count = 0;
  void (*set_up)(S&) = nullptr;
};

// The frames of one shot: the first frame and the number of frames.
struct FrameSpan {
  std::size_t first = 0;
  std::size_t count = 0;

  std::size_t end() const { return first + count; }

  friend bool operator==(const FrameSpan&, const FrameSpan&) = default;
};

// One span per shot, in shot order, each starting where the one before
// ended; a shot of no frames gives an empty span at that frame.
template <class S>
std::vector<FrameSpan> spans(std::span<const Shot<S>> shots) {
  std::vector<FrameSpan> out;
  out.reserve(shots.size());
  std::size_t start = 0;
  for (const Shot<S>& shot : shots) {
    out.push_back(FrameSpan{start, shot.frame_count});
    start += shot.frame_count;
  }
  return out;
}

// The music of a capture frame by frame, grouped into runs: each maximal run
// of equal neighbouring themes becomes one (theme, length) pair, in order.
std::vector<std::pair<audio::library::MusicTheme, std::size_t>> theme_runs(
    std::span<const audio::library::MusicTheme> themes);

}  // namespace zorv_core::trailer
