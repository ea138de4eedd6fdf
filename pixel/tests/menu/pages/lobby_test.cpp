// The party lobby: an empty lobby, seats sharing a tile, the seat rows'
// labels, device texts and statuses, the help line, and seats whose values
// lie past the page's tables.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"
#include "zorv_pixel/menu/pages.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_core::lobby::Control;
using zorv_core::lobby::LobbySlot;
using zorv_pixel::menu::pages::fit_lines;
using zorv_pixel::menu::pages::lobby_grid;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::shows;
using zorv_pixel_test::pages::WHITE;

constexpr Rgba FRAME{30, 30, 30, 255};
constexpr Rgba DEVICE_GREY{224, 224, 240, 255};
constexpr Rgba READY_GOLD{255, 216, 96, 255};
// At t = pi / 6 the pulse of the open rows is at its brightest: white.
constexpr float BRIGHT = 0.5235988f;

LobbySlot player(std::size_t device, std::size_t kind, bool ready = false) {
  return {Control::human(device), std::nullopt, kind, ready};
}

LobbySlot computer(std::optional<std::size_t> host, std::size_t kind, bool ready = true) {
  return {Control::cpu(), host, kind, ready};
}

Page lobby(std::vector<LobbySlot> slots) {
  Page page(Phase::Lobby);
  page.app.lobby.slots = std::move(slots);
  return page;
}

TEST(LobbyPage, AnEmptyLobbyInvitesTheFirstSeat) {
  Page page = lobby({});
  const Canvas c = page.paint(BRIGHT, "lobby-empty");
  Canvas dimmed(320, 176);
  zorv_pixel::menu::scenery::menu_backdrop(dimmed, page.app, BRIGHT);
  zorv_pixel::menu::scenery::dim(dimmed, {0, 0, 320, 176}, 90);
  // No halo: the backdrop shows right above the upper tiles' frames, and
  // every tile's ramp is the grey of nobody's tile.
  for (std::size_t k = 0; k < 8; ++k) {
    const std::int32_t x = 46 * static_cast<std::int32_t>(k % 4), y = 44 * static_cast<std::int32_t>(k / 4);
    if (k < 4) {
      EXPECT_EQ(c.at(x + 20, y + 35), FRAME) << k;
      EXPECT_EQ(c.at(x + 20, y + 34), dimmed.at(x + 20, y + 34)) << k;
    }
    EXPECT_EQ(c.at(x + 10, y + 38), (Rgba{88, 91, 115, 255})) << k;
  }
  EXPECT_TRUE(shows(c, {193, 43}, "Press any key to join", WHITE));
  for (std::int32_t i = 1; i < 4; ++i) EXPECT_TRUE(shows(c, {232, 43 + 22 * i}, "- open -", WHITE)) << i;
  EXPECT_TRUE(shows(c, {160 - 281 / 2, 129}, "Press any key on a keyboard seat or pad to join", WHITE));
}

TEST(LobbyPage, SeatsSharingATileShowTheirBadgesInTheFirstSeatsColour) {
  // A player on the arrows seat and a computer that pad 1's player handed
  // over, both on Pelton (tile 1).
  const Canvas c = lobby({player(4, 1), computer(0, 1, false)}).paint(0.3f, "lobby-two-seats");
  // At t = 0.3 the halo is 2 pixels wide, blue moved half way to white.
  EXPECT_EQ(c.at(46 + 6, 50), (Rgba{146, 166, 227, 255}));
  EXPECT_TRUE(shows(c, {65 - 5, 40}, "P1", WHITE));
  EXPECT_TRUE(shows(c, {87 - 8, 40}, "CPU", WHITE));
  // The tile's ramp is seat 0's blue: its last band near 0.9 of it.
  EXPECT_EQ(c.at(94, 75), (Rgba{39, 75, 183, 255}));

  // Row 0: the player, the device beside a six-letter name, still choosing.
  EXPECT_TRUE(shows(c, {203, 39}, "P1", WHITE));
  EXPECT_TRUE(shows(c, {203, 47}, "PELTON", WHITE));
  EXPECT_TRUE(shows(c, {307 - 53, 47}, "KB ARROWS", DEVICE_GREY));
  EXPECT_TRUE(shows(c, {307 - 65, 39}, "Choosing...", WHITE));
  // Row 1: the handed-over computer, too long a label for "Choosing...".
  EXPECT_TRUE(shows(c, {203, 61}, "CPU (P1)", WHITE));
  EXPECT_TRUE(shows(c, {307 - 47, 69}, "COMPUTER", DEVICE_GREY));
  EXPECT_TRUE(shows(c, {307 - 17, 61}, "...", WHITE));
  // The first open row invites the next seat; the texts pulse between a
  // pale violet and white.
  EXPECT_TRUE(shows(c, {193, 87}, "Press any key to join", {243, 243, 246, 255}));
  EXPECT_TRUE(shows(c, {232, 109}, "- open -", {243, 243, 246, 255}));
  EXPECT_TRUE(shows(c, {160 - 233 / 2, 129}, "Special/L: add CPU Defend/R: remove CPU", WHITE));
  EXPECT_TRUE(shows(c, {160 - 131 / 2, 140}, "Dash/West: seat to CPU", WHITE));
}

TEST(LobbyPage, ReadySeatsBlinkAndTheHelpLineCallsForTheStart) {
  // Ready seats: a long name that hides every device text, and the first
  // keyboard seat, whose device text never fits.
  const auto slots = std::vector<LobbySlot>{player(1, 5, true), player(0, 0, true)};
  const Canvas lit = lobby(slots).paint(0.0f, "lobby-ready");
  EXPECT_TRUE(shows(lit, {203, 47}, "TURBO MECHA KESTRI", WHITE));
  EXPECT_FALSE(shows(lit, {307 - 29, 47}, "PAD 2", DEVICE_GREY));
  EXPECT_TRUE(shows(lit, {203, 69}, "DUSKO", WHITE));
  EXPECT_FALSE(shows(lit, {307 - 71, 69}, "KB WASD/PAD1", DEVICE_GREY));
  EXPECT_TRUE(shows(lit, {307 - 35, 39}, "READY!", READY_GOLD));
  // The tile shows the first line of the long name; the badge is green.
  EXPECT_TRUE(shows(lit, {46 + 29 - 14, 44 + 67}, "TURBO", WHITE));
  EXPECT_EQ(lit.at(57, 88), (Rgba{48, 176, 64, 255}));
  // The blinking frame, on while sin(5t) > -0.3.
  EXPECT_EQ(lit.at(250, 34), READY_GOLD);
  EXPECT_EQ(lit.at(196, 50), READY_GOLD);
  const Canvas dark = lobby(slots).paint(1.0f);  // sin(5) = -0.96
  EXPECT_NE(dark.at(250, 34), READY_GOLD);
  // "Everybody is ready ..." is 293 pixels: two lines.
  EXPECT_TRUE(shows(lit, {160 - 257 / 2, 129}, "Everybody is ready - any player: Confirm to", WHITE));
  EXPECT_TRUE(shows(lit, {160 - 29 / 2, 140}, "start", WHITE));
}

TEST(LobbyPage, ValuesPastTheTablesDrawNothingForTheirItem) {
  // A fighter number past the roster and a device past the device texts.
  const auto slots = std::vector<LobbySlot>{player(7, 9), player(1, 2)};
  Page page = lobby(slots);
  EXPECT_TRUE(lobby_grid(page.app.lobby, 9) == std::vector<std::size_t>{0});
  const Canvas c = page.paint(0.0f, "lobby-out-of-range");
  EXPECT_TRUE(shows(c, {203, 39}, "P1", WHITE));
  // Seat 1 on Kestri is still drawn in full.
  EXPECT_TRUE(shows(c, {203, 69}, "KESTRI", WHITE));
  EXPECT_TRUE(shows(c, {307 - 29, 69}, "PAD 2", DEVICE_GREY));
}

TEST(LobbyPage, GridListsTheSeatsOfATileInSeatOrder) {
  Page page = lobby({player(0, 3), computer(std::nullopt, 1), player(4, 3)});
  EXPECT_EQ(lobby_grid(page.app.lobby, 3), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(lobby_grid(page.app.lobby, 1), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(lobby_grid(page.app.lobby, 0).empty());
}

TEST(FitLines, CutsTheLastKeptLineToFitWithAnEllipsis) {
  struct Case {
    std::string_view text;
    std::int32_t width;
    std::size_t most;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Everybody is ready - any player: Confirm to start", 292, 2,
       {"Everybody is ready - any player: Confirm to", "start"}},
      {"Big map: A sunset desert of slopes and ramps that reward speed", 292, 1,
       {"Big map: A sunset desert of slopes and ramps..."}},
      {"Local party: 2-4 players, keys and Pads 1-4; CPUs fill seats", 296, 1,
       {"Local party: 2-4 players, keys and Pads 1-4; C..."}},
      // Runs of white space count as one break.
      {"Special/L: add CPU  Defend/R: remove CPU  Dash/West: seat to CPU", 292, 2,
       {"Special/L: add CPU Defend/R: remove CPU", "Dash/West: seat to CPU"}},
      {"", 292, 2, {}},
      // Too narrow for even the ellipsis: the line is emptied first.
      {"abc def", 10, 1, {"..."}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_lines(c.text, c.width, c.most), c.lines) << c.text;
}

}  // namespace
