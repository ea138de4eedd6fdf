#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// The fighter roster as the menus show it: the character select's grid of
// eight cards with its side panel, and the name plate and scaled portrait
// that the lobby shares.
namespace zorv_vector::ui::roster {

using widgets::Point;
using zorv_core::flow::Mode;
using zorv_core::roster::CharacterKind;

// The grid of fighter cards, sliding in one after another, and the large
// panel with the fighter under consideration.
void grid(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// A fighter's name upper-cased, white, centred at `centre`, shrunk to fit
// `max_width`.
void name_plate(vellum::GlCanvas& canvas, const text::Fonts& fonts, CharacterKind kind, Point centre,
                float max_width, float size);

// The portrait of a kind facing right, scaled about `at`.
void figure(vellum::GlCanvas& canvas, CharacterKind kind, Point at, float scale, float time);

// ---- What it shows, as values ----

// The opponent the screen shows: the chosen one, unless none is chosen or
// it is the player's own fighter; then Turbo Mecha Kestri, or Dusko for a
// Turbo Mecha Kestri player.
CharacterKind shown_opponent(CharacterKind player, std::optional<CharacterKind> chosen);

// How far card i has slid and faded in, t seconds into the screen: the
// cards follow each other 0.05 s apart, each taking 0.3 s.
float card_reveal(std::size_t i, float t);

// The level field: the mode's opponent ("Local players", "CPU: Dummy",
// "No opponent"), or "CPU Lv {}: {}" with the difficulty and the name of
// the level clamped to 1..5.
std::string level_field(Mode mode, std::uint8_t difficulty);

// The line under the fields: the level's description in the Arcade and
// Versus CPU, else what the mode's opponent is.
std::string_view mode_description(Mode mode, std::uint8_t difficulty);

}  // namespace zorv_vector::ui::roster
