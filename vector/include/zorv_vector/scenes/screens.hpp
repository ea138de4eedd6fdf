#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "zorv_core/input.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/game.hpp"

// Named menu screens, HUD moments and match moments of the vector style,
// reached by driving the App the way a player would: keys held through the
// keyboard seat's forced keys, plain Game steps of 1/60 s (no rigging), and
// a few App fields set directly where a player would need a long road.
namespace zorv_vector::scenes::screens {

using game::Game;
using zorv_core::input::KeyAction;
using zorv_core::roster::CharacterKind;

// Puts the Game on the named screen with its camera snapped; false for a
// name that is not a screen (the Game untouched).
bool drive(Game& game, std::string_view name);

// The names `drive` knows, in table order.
std::span<const std::string_view> names();

// n plain Game steps.
void run(Game& game, std::size_t n);
// The key held for one step, released, one more step.
void press(Game& game, KeyAction action);
// Confirm held for one step, released, 41 more steps.
void confirm(Game& game);
// The title screen from its start, 40 steps in.
void to_title(Game& game);
// A match 100 steps in, the player's side strong and the other in trouble.
void mid_fight(Game& game);
// A finished match that fighter `winner` (0 or 1) won, settled by the App,
// 40 steps on.
void knock_out(Game& game, std::size_t winner);
// The rival's talk before arcade stage `stage` for a player of `kind`,
// `extra` + 40 steps in, the line shown whole.
void arcade_talk(Game& game, CharacterKind kind, std::size_t stage, std::size_t extra);

// Where the pointer hovers over title row `row`, in screen units.
struct Point {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Point&, const Point&) = default;
};
Point title_hover(std::size_t row);

// The boss is in a move and more than halfway through its telegraph.
bool boss_telegraphing(const Game& game);

}  // namespace zorv_vector::scenes::screens
