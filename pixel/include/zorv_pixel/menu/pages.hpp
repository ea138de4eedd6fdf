#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_core/lobby.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/projection.hpp"

// The full-frame pages of the menu phases; each paints the whole frame from
// the context, starting with the menu backdrop, and never fails. The pages
// read the App and never change it: every cursor, lock, choice and timer
// they show is the App's.
namespace zorv_pixel::menu::pages {

using projection::Rect;

// Boot: the first card, a PLAY button waiting for the first press, with a
// fighter beside it.
void boot(renderer::Canvas& canvas, const MenuContext& context);
// Gag: the card sequence after the boot card, timed by the phase clock: a
// chained biter bursts in, the studio card comes up, and two publisher
// marks are knocked off the screen by the biter.
void gag(renderer::Canvas& canvas, const MenuContext& context);
// The title logo dropping in, two fighters, the seven title rows as
// buttons, a footer describing the row under the cursor and the hint bar.
void title(renderer::Canvas& canvas, const MenuContext& context);
// The local party's lobby: the 4 x 2 grid of fighter tiles with the seats
// that picked them, the four seat rows, a help line and the hint bar.
void lobby(renderer::Canvas& canvas, const MenuContext& context);
// The fighter grid sliding in, a large preview, the mode and computer-level
// boxes, the OK box and a description line.
void character_select(renderer::Canvas& canvas, const MenuContext& context);
// Four world cards with live miniatures, names, stars and (in Arcade)
// padlocks; outside Arcade the selected world's areas and the landscape.
void world_select(renderer::Canvas& canvas, const MenuContext& context);
// A scrolling window of five of the fourteen settings rows, the BACK
// button, a help line for the selected row and the hint bar.
void settings(renderer::Canvas& canvas, const MenuContext& context);

// ---- Pieces the pages share ----

// The text wrapped into lines of at most `width` pixels at scale 1; with
// more than `most` lines the rest is dropped and the last line kept is cut
// a character at a time until it fits with "..." appended.
std::vector<std::string> fit_lines(std::string_view text, std::int32_t width, std::size_t most);
// The seats (positions in the lobby) whose fighter is that tile, in seat
// order.
std::vector<std::size_t> lobby_grid(const zorv_core::lobby::Lobby& lobby, std::size_t tile);
// A closed dropdown box with its text and a down arrow; a selected one has
// a ring in the menus' pulsing gold.
void dropdown(renderer::Canvas& canvas, Rect rect, std::string_view text, bool selected, float time);
// The word upper-cased and outlined with its last column at `right` and its
// middle row at `middle`.
void choice(renderer::Canvas& canvas, std::int32_t right, std::int32_t middle, std::string_view word);

// ---- Layout ----

// A named rectangle of a page in menu-frame coordinates.
struct Box {
  std::string_view name;
  Rect rect;
  friend constexpr bool operator==(const Box&, const Box&) = default;
};

// Where the pages put their main elements at rest (no slide-in, no press
// squash), in drawing order; repeated elements repeat their name. The
// heading boxes are the headings' outlined extents.
std::vector<Box> lobby_boxes();
std::vector<Box> character_select_boxes();
// The selected world's card is its halo; a world of 4 or more selects no
// card. Outside Arcade the area chips, the landscape row and a one-line
// caption follow the cards; in Arcade a two-line caption.
std::vector<Box> world_select_boxes(bool arcade, std::size_t world);
Rect settings_heading_bounds();

}  // namespace zorv_pixel::menu::pages
