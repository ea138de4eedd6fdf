#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"

// The local party's lobby screen: four seat cards in a row, each waiting
// for a player to join or showing its fighter, who holds the seat, the
// input device and whether the seat is ready; a line of instructions and
// the hint bar.
namespace zorv_vector::ui::lobby {

void lobby(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// ---- What it shows, as values ----

// The label of input device 0 to 4: "Keyboard WASD / Pad 1", "Pad 2",
// "Pad 3", "Pad 4", "Keyboard Arrows".
std::string_view device_label(std::size_t device);

// Who holds seat `seat`: "P1" for a player on the first seat, "CPU (P2)"
// for a computer that player 2 handed the seat to, "CPU" for any other
// computer.
std::string seat_label(const zorv_core::lobby::LobbySlot& slot, std::size_t seat);

// The instruction line: how to start once everyone is ready, how to pick
// and add computers once somebody joined, how to join before that.
std::string_view instructions(const zorv_core::lobby::Lobby& lobby);

}  // namespace zorv_vector::ui::lobby
