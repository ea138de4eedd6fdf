#pragma once

#include <optional>

#include "zorv/cli.hpp"
#include "zorv_pixel/view.hpp"

// The game's start after its command line: the pixel style's player art and
// training level, the App around the settings store and the audio, the
// style, the controls summary, and the window host run until the window
// closes.
namespace zorv::play {

// The pixel style's player art, which every start loads whichever style is
// chosen: the options' sheet and map, then the second costume. None after
// an error; the error and every load warning go to standard error.
std::optional<zorv_pixel::view::View> load_player_art(const cli::Options& options);

// The exit code: 0 when the window closed, 1 after an error (already on
// standard error).
int run(const cli::Options& options);

}  // namespace zorv::play
