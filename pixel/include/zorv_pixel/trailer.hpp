#pragma once

#include <array>
#include <cstddef>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/options.hpp"
#include "zorv_core/trailer.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/view.hpp"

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

// ---- The shots' set-ups ----

// The demo level, or a three-cell room when it does not parse (the reason
// on standard error).
level::Level demo_level();
// A headless Shell on the demo level (a three-cell room when that level
// does not parse) with the given tile pack and no pickups.
shell::Shell fresh(zorv_core::options::TilePack tiles);
// A View whose sprite renderers hold no frames, so that every fighter is
// drawn with the code-drawn art.
view::View code_art_view();

// The character select of Versus CPU, Dusko under the cursor, 4 steps in.
void character_select(shell::Shell& shell);
// Fights set up 20 or 6 steps into the fight, the rival standing idle:
// Dusko by a wall with a fire power dropped ahead of him, facing Tamble
// (haunted forest)
void fire_bloom(shell::Shell& shell);
// Dusko toe to toe with Vorsk (desert forest)
void spin_hammer(shell::Shell& shell);
// Kestri running left at Umbrak (snowy forest)
void salto(shell::Shell& shell);
// Dusko and Gravok at full energy (castle of the ember world)
void gravok(shell::Shell& shell);
// Dusko running left at a wall, Pelton behind him (grass forest)
void wall_run(shell::Shell& shell);

}  // namespace zorv_pixel::trailer

// The pixel Shell as a trailer stage: the music of the App's selected world,
// one fixed step per frame, and the match camera snapped when a match exists.
template <>
struct zorv_core::trailer::Stage<zorv_pixel::shell::Shell> {
  static zorv_core::audio::library::MusicTheme music_theme(const zorv_pixel::shell::Shell& shell);
  static void step(zorv_pixel::shell::Shell& shell);
  static void ready(zorv_pixel::shell::Shell& shell);
};
