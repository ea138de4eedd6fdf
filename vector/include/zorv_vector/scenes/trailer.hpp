#pragma once

#include <cstddef>
#include <cstdint>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/trailer.hpp"
#include "zorv_vector/game.hpp"

// The vector trailer's shot set-ups, each on a Game the capture then steps
// frame by frame through the stage operations below.
namespace zorv_vector::scenes::trailer {

using game::Game;
using zorv_core::roster::CharacterKind;

// The frames of the vector trailer.
std::size_t frame_count();

// The computers' level in every trailer match: the hardest.
inline constexpr std::uint8_t DIFFICULTY = 5;

// Past the boot card with the hardest computers set.
void boot(Game& game);
// The title screen from its start, 40 ticks in.
void title(Game& game);
// A watched match of two computers (`kinds`: low byte the first fighter's
// kind, high byte the second's) on world `world`'s arena, 88 ticks in, then
// both at full energy for 120 more ticks.
void spectate(Game& game, std::uint16_t kinds, std::size_t world);
void forest_fight(Game& game);
void dunes_fight(Game& game);
void ember_fight(Game& game);
// A close face-off on the sky tower's arena, the first fighter's super
// ready.
void super_attack(Game& game);

}  // namespace zorv_vector::scenes::trailer

// The vector Game as a trailer stage: the music of the level the Game holds,
// one scene tick per frame, and the camera snapped onto its target.
template <>
struct zorv_core::trailer::Stage<zorv_vector::game::Game> {
  static zorv_core::audio::library::MusicTheme music_theme(const zorv_vector::game::Game& game);
  static void step(zorv_vector::game::Game& game);
  static void ready(zorv_vector::game::Game& game);
};
