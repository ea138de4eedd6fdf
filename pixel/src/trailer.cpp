/*
 * Fixes the trailer's length and its split into shots, and adapts the pixel Shell to the core
 * trailer Stage for music, stepping and a camera snap.
 */
#include "zorv_pixel/trailer.hpp"

namespace zorv_pixel::trailer {

std::size_t frame_count() { return 2140; }

// Each span starts where the previous one ends: 0 + 180 = 180, on up to 1900 + 240 = 2140, which
// matches frame_count.
std::array<FrameSpan, SHOT_COUNT> plan() {
  return {{{0, 180}, {180, 400}, {580, 200}, {780, 180}, {960, 260}, {1220, 260}, {1480, 420}, {1900, 240}}};
}

}  // namespace zorv_pixel::trailer

namespace zorv_core::trailer {

using zorv_pixel::shell::Shell;

audio::library::MusicTheme Stage<Shell>::music_theme(const Shell& shell) {
  return shell.app.music_theme(shell.app.theme_for(shell.app.area.world).music_look);
}

void Stage<Shell>::step(Shell& shell) { shell.step(); }

void Stage<Shell>::ready(Shell& shell) {
  if (shell.game) shell.game->snap_camera();
}

}  // namespace zorv_core::trailer
