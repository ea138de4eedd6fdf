// The local party's lobby: the fighter grid with the seats that picked each
// tile, the four seat rows, the help line and the hint bar. All the lobby's
// logic is the App's; the page only reads the seats.
#include <array>
#include <cmath>
#include <string>

#include "kit.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/portrait.hpp"

namespace zorv_pixel::menu::pages {

namespace {

using zorv_core::lobby::Lobby;
using zorv_core::lobby::LobbySlot;

constexpr Rgba READY_GREEN{48, 176, 64, 255};
constexpr Rgba READY_GOLD{255, 216, 96, 255};

// The input device behind a player seat, by device number.
constexpr std::array<std::string_view, 5> DEVICE_TEXTS{"KB WASD/PAD1", "PAD 2", "PAD 3", "PAD 4", "KB ARROWS"};

// "P1".."P4" for a player; "CPU", or "CPU (P1)" for a computer a player
// handed over, on the seat rows.
std::string seat_label(const LobbySlot& slot, std::size_t seat, bool with_host) {
  // Player seats show 1-based, so seat index 0 reads "P1".
  if (!slot.control.is_cpu()) return "P" + std::to_string(seat + 1);
  // The host is stored as a seat index and shown 1-based; tiles pass with_host false so their
  // badges stay short.
  if (with_host && slot.host) return "CPU (P" + std::to_string(*slot.host + 1) + ")";
  return "CPU";
}

std::string_view device_text(const LobbySlot& slot) {
  // A device number past the five texts gives an empty text through kit::entry.
  return slot.control.is_cpu() ? std::string_view{"COMPUTER"} : kit::entry(DEVICE_TEXTS, slot.control.device);
}

std::string_view help_text(const Lobby& lobby) {
  // Checked first, so a lobby that can start shows this message before the join or CPU hints.
  if (lobby.can_start()) return "Everybody is ready - any player: Confirm to start";
  if (lobby.slots.empty()) return "Press any key on a keyboard seat or pad to join";
  return "Special/L: add CPU  Defend/R: remove CPU  Dash/West: seat to CPU";
}

void grid_tile(Canvas& canvas, const Lobby& lobby, std::size_t k, float t) {
  // The seats come in slot order, so front() is the lowest seat on the tile.
  const std::vector<std::size_t> seats = lobby_grid(lobby, k);
  const Rect inner = kit::lobby_tile(k);
  // x and y step back from the inner area to the tile's origin, so x + 10 is inner.x + 2 and y +
  // 38 is inner.y + 2.
  const std::int32_t x = inner.x - 8, y = inner.y - 36;
  Rgba colour = kit::IDLE_TILE;
  if (!seats.empty()) {
    // A halo that breathes in the colour of the first seat on the tile.
    colour = kit::seat_colour(seats.front());
    // The halo grows from 1 to 3 pixels beyond the inner area as the pulse rises.
    const std::int32_t d = kit::trunc(2.0f * kit::pulse(t)) + 1;
    // The lightening amount runs 0..0.5 on the same 6t beat as the pulse.
    const float l = kit::unit(0.25f * std::sin(6.0f * t) + 0.25f);
    paint::fill(canvas, {inner.x - d, inner.y - d, inner.w + 2 * d, inner.h + 2 * d}, paint::lighten(colour, l));
  }
  kit::framed(canvas, inner);
  kit::ramp(canvas, {x + 10, y + 38, 39, 38}, colour);
  const auto kind = static_cast<zorv_core::roster::CharacterKind>(k);
  portrait::standing(canvas, kind, {x + 29, y + 65}, 1, false, t + 0.4f * static_cast<float>(k));
  const std::string name = kit::tile_name(k);
  kit::outlined(canvas, {x + 29 - kit::width(name) / 2, y + 67}, name);
  for (std::size_t j = 0; j < seats.size(); ++j) {
    const LobbySlot& slot = lobby.slots[seats[j]];
    const Point at{x + 19 + 22 * static_cast<std::int32_t>(j), y + 43};
    // A ready seat's badge turns green in place of its seat colour.
    widgets::badge(canvas, at, seat_label(slot, seats[j], false), slot.ready ? READY_GREEN : kit::seat_colour(seats[j]));
  }
}

void taken_row(Canvas& canvas, const LobbySlot& slot, std::size_t seat, std::int32_t y, float t) {
  kit::ramp(canvas, {200, y + 38, 110, 16}, kit::seat_colour(seat));
  const std::string label = seat_label(slot, seat, true);
  kit::outlined(canvas, {203, y + 39}, label);
  // A fighter number past the roster shows no name.
  const std::string name = kit::upper(kit::kind_name(slot.kind));
  kit::outlined(canvas, {203, y + 47}, name);
  const std::string_view device = device_text(slot);
  // The device is drawn only when it and the name together stay under 99 pixels; otherwise it is
  // left out.
  if (kit::width(name) + kit::width(device) < 99) {
    kit::plain(canvas, {307 - kit::width(device), y + 47}, device, {224, 224, 240, 255});
  }

  constexpr std::string_view CHOOSING = "Choosing...";
  std::string_view status = "READY!";
  // A long label such as "CPU (P2)" can leave too little room, so at 103 pixels or more the status
  // shrinks to "...".
  if (!slot.ready) status = kit::width(label) + kit::width(CHOOSING) >= 103 ? "..." : CHOOSING;
  kit::plain(canvas, {307 - kit::width(status), y + 39}, status, slot.ready ? READY_GOLD : kit::WHITE);

  // sin(5t) stays above -0.3 for about 60 percent of each 1.26 s cycle, so the frame is mostly
  // shown and blinks off briefly.
  if (slot.ready && std::sin(5.0f * t) > -0.3f) {
    // The blinking gold frame of a ready seat.
    paint::fill(canvas, {197, y + 34, 116, 1}, READY_GOLD);
    paint::fill(canvas, {197, y + 57, 116, 1}, READY_GOLD);
    paint::fill(canvas, {196, y + 35, 1, 22}, READY_GOLD);
    paint::fill(canvas, {313, y + 35, 1, 22}, READY_GOLD);
  }
}

void open_row(Canvas& canvas, bool first_free, std::int32_t y, float t) {
  paint::gradient(canvas, {200, y + 38, 110, 16}, {70, 72, 91, 255}, {36, 38, 58, 255}, 5);
  // Only the row right after the taken ones invites joining; later free rows read "- open -".
  const std::string_view text = first_free ? "Press any key to join" : "- open -";
  const float a = kit::unit(0.5f * std::sin(3.0f * t) + 0.5f);
  // As a goes 0..1, grey rises from 140 to 255 and blue from 168 to 255.
  const auto grey = static_cast<std::uint8_t>(kit::nearest(140.0f + 115.0f * a));
  const Rgba colour{grey, grey, static_cast<std::uint8_t>(kit::nearest(168.0f + 87.0f * a)), 255};
  kit::outlined(canvas, {255 - kit::width(text) / 2, y + 43}, text, colour);
}

void seat_rows(Canvas& canvas, const Lobby& lobby, float t) {
  for (std::size_t i = 0; i < 4; ++i) {
    const Rect inner = kit::seat_row(i);
    const std::int32_t y = inner.y - 36;
    kit::framed(canvas, inner);
    // Seats fill from the top, so rows below slots.size() are taken and the rest are open.
    if (i < lobby.slots.size()) {
      taken_row(canvas, lobby.slots[i], i, y, t);
    } else {
      open_row(canvas, i == lobby.slots.size(), y, t);
    }
  }
}

}  // namespace

// Wraps the text to width, keeps at most `most` lines and, only when lines were cut, trims the
// last kept line until it plus "..." fits; most = 0 gives no lines at all.
std::vector<std::string> fit_lines(std::string_view text, std::int32_t width, std::size_t most) {
  std::vector<std::string> lines = font::wrap(text, width, 1);
  if (lines.size() <= most) return lines;
  lines.resize(most);
  if (most == 0) return lines;
  std::string& last = lines.back();
  constexpr std::string_view ELLIPSIS = "...";
  // If even "..." alone does not fit, the loop empties the line and the ellipsis is appended
  // anyway.
  while (!last.empty() && kit::width(last + std::string(ELLIPSIS)) > width) {
    // Characters are whole UTF-8 sequences: drop continuation bytes with
    // their lead.
    do {
      last.pop_back();
    } while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0u) == 0x80u);
  }
  last += ELLIPSIS;
  return lines;
}

std::vector<std::size_t> lobby_grid(const Lobby& lobby, std::size_t tile) {
  std::vector<std::size_t> seats;
  for (std::size_t i = 0; i < lobby.slots.size(); ++i) {
    // A seat belongs to tile k when its fighter number equals k, so a number past the roster lands
    // on no tile.
    if (lobby.slots[i].kind == tile) seats.push_back(i);
  }
  return seats;
}

void lobby(Canvas& canvas, const MenuContext& context) {
  const zorv_core::app::App& app = context.app;
  const float t = context.time;
  kit::backdrop(canvas, app, t, 90);
  widgets::heading(canvas, kit::LOBBY_HEADING);
  for (std::size_t k = 0; k < 8; ++k) grid_tile(canvas, app.lobby, k, t);
  seat_rows(canvas, app.lobby, t);
  // The help line gets at most two lines of 292 pixels, at rows 129 and 140.
  kit::captions(canvas, 129, fit_lines(help_text(app.lobby), 292, 2));
  kit::hints(canvas, app,
             {{widgets::Prompt::LeftRight, "Pick"},
              {widgets::Prompt::Confirm, "Ready / Start"},
              {widgets::Prompt::Back, "Leave"}});
}

}  // namespace zorv_pixel::menu::pages
