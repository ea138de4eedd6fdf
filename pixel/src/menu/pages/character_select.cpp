// The character select of every mode but the local party: the fighter grid
// sliding in, the preview of the fighter under the cursor, the mode and
// computer-level boxes, the OK box and a description line. In Versus CPU and
// Training the player picks a fighter and then, in a second stage, the
// rival; the page marks both picks.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kit.hpp"
#include "zorv_pixel/menu/portrait.hpp"

namespace zorv_pixel::menu::pages {

namespace {

using zorv_core::flow::Mode;
using zorv_core::roster::CharacterKind;

constexpr Rgba PLAYER_BLUE{40, 80, 200, 255};
constexpr Rgba RIVAL_RED{216, 48, 40, 255};

// The computer levels 1 to 5: a name, and a description that begins with
// the name.
constexpr std::array<std::string_view, 5> LEVEL_NAMES{"Rookie", "Easy", "Normal", "Hard", "Brutal"};
constexpr std::array<std::string_view, 5> LEVEL_DESCRIPTIONS{
    "Rookie: slow reactions, a gentle first opponent",
    "Easy: attacks in short bursts and blocks now and then",
    "Normal: a balanced rival that dashes and uses specials",
    "Hard: fast reactions and tight combos",
    "Brutal: near-perfect reactions and relentless pressure",
};

// What the page reads and derives once per frame.
struct Picks {
  Mode mode;
  std::size_t player;       // the player's fighter
  bool rival_shown;         // Versus CPU and Training mark a rival
  std::size_t rival;        // the rival shown, when it is
  bool choosing_rival;
  std::size_t level;        // the computer level 1..5
  std::size_t menu_row;
  std::size_t cursor;
};

// The stored rival, unless there is none or it is the player's own fighter;
// then Turbo Mecha Kestri, or Dusko when the player is Turbo Mecha Kestri.
std::size_t shown_rival(const zorv_core::app::App& app) {
  if (app.rival && *app.rival != app.player_kind) return static_cast<std::size_t>(*app.rival);
  return app.player_kind == CharacterKind::TurboMechaKestri ? 0 : 5;
}

Picks picks_of(const zorv_core::app::App& app) {
  const bool rival_shown = app.mode == Mode::VersusCpu || app.mode == Mode::Training;
  const std::size_t level = std::clamp<std::size_t>(app.save.settings.difficulty, 1, 5);
  return {app.mode,        static_cast<std::size_t>(app.player_kind), rival_shown, shown_rival(app),
          app.choosing_rival, level, app.menu_row, app.cursor};
}

// The local party's second seat is a player; elsewhere the rival is the
// computer.
std::string_view rival_badge(Mode mode) { return mode == Mode::LocalParty ? "P2" : "CPU"; }

std::string level_text(const Picks& p) {
  switch (p.mode) {
    case Mode::Arcade:
    case Mode::VersusCpu:
      return "CPU Lv " + std::to_string(p.level) + ": " + std::string(LEVEL_NAMES[p.level - 1]);
    case Mode::LocalParty: return "Local players";
    case Mode::Training: return "CPU: Dummy";
    case Mode::HowToPlay: return "No opponent";
  }
  return {};
}

std::string_view description(const Picks& p) {
  switch (p.mode) {
    case Mode::Arcade:
    case Mode::VersusCpu: {
      // The level's description without its name.
      const std::string_view text = LEVEL_DESCRIPTIONS[p.level - 1];
      const std::size_t colon = text.find(": ");
      return colon == std::string_view::npos ? text : text.substr(colon + 2);
    }
    case Mode::LocalParty: return "Local party: 2-4 players, keys and Pads 1-4; CPUs fill seats";
    case Mode::Training: return "CPU Dummy: stands still and never hits back";
    case Mode::HowToPlay: return "Pick the fighter you want to learn the moves with";
  }
  return {};
}

void grid_tile(Canvas& canvas, const Picks& p, std::size_t k, float clock, float t) {
  // Each tile rises 20 pixels into place over 0.3 s, tile k 0.05k s after
  // the phase began.
  const float start = 0.05f * static_cast<float>(k);
  const std::int32_t slide = kit::trunc(20.0f * (1.0f - paint::ease(paint::window(clock, start, start + 0.3f))));
  const Rect inner = kit::select_tile(k, slide);
  const std::int32_t x = inner.x - 8, y = inner.y - 34;

  const bool hovered = p.menu_row == 0 && k == p.cursor;
  std::int32_t bob = 0;
  if (hovered) {
    const std::int32_t d = kit::trunc(2.0f * kit::pulse(t)) + 2;
    paint::fill(canvas, {inner.x - d, inner.y - d, inner.w + 2 * d, inner.h + 2 * d}, kit::gold(kit::pulse(t)));
    bob = kit::nearest(std::sin(4.0f * t));
  }
  kit::framed(canvas, inner);
  const bool player = k == p.player;
  const bool rival = p.rival_shown && k == p.rival;
  kit::ramp(canvas, {x + 10, y + 36, 39, 40}, player ? PLAYER_BLUE : rival ? RIVAL_RED : kit::IDLE_TILE);
  portrait::standing(canvas, static_cast<CharacterKind>(k), {x + 29, y + 67 + bob}, 1, false,
                     t + 0.4f * static_cast<float>(k));
  // The player's own fighter cannot be the rival.
  if (p.choosing_rival && player) portrait::locked_veil(canvas, {x + 10, y + 36, 39, 32});
  const std::string name = kit::tile_name(k);
  kit::outlined(canvas, {x + 29 - kit::width(name) / 2, y + 67}, name);
  if (player) widgets::badge(canvas, {x + 21, y + 42}, "P1", PLAYER_BLUE);
  if (rival) widgets::badge(canvas, {x + 35, y + 42}, rival_badge(p.mode), RIVAL_RED);
}

void preview(Canvas& canvas, const Picks& p, float t) {
  std::size_t kind = p.choosing_rival ? p.rival : p.player;
  if (p.menu_row == 0) kind = p.cursor < 8 ? p.cursor : p.player;
  const Rgba colour = p.choosing_rival ? RIVAL_RED : PLAYER_BLUE;
  kit::framed(canvas, kit::PREVIEW);
  kit::ramp(canvas, {200, 36, 110, 88}, colour);
  paint::ellipse(canvas, {255, 80}, {40, 38}, {255, 255, 255, 40});
  if (kind < 8) portrait::standing(canvas, static_cast<CharacterKind>(kind), {255, 106}, 2, false, t);
  widgets::badge(canvas, {213, 44}, p.choosing_rival ? rival_badge(p.mode) : "P1", colour);
  const std::string name = kit::upper(kit::kind_name(kind));
  kit::outlined(canvas, {255 - kit::width(name) / 2, 113}, name);
}

void ok_box(Canvas& canvas, bool selected, float t) {
  const Rect box = selected ? kit::OK_BOX_SELECTED : kit::OK_BOX;
  const auto [x, y, w, h] = box;
  if (selected) widgets::chamfer_ring(canvas, {x - 2, y - 2, w + 4, h + 4}, kit::ring(kit::pulse(t)));
  paint::chamfer(canvas, {x - 1, y - 1, w + 2, h + 2}, {30, 30, 30, 255});
  paint::fill(canvas, box, kit::WHITE);
  paint::fill(canvas, {x + 2, y + 2, w - 4, h - 4}, selected ? Rgba{100, 196, 112, 255} : Rgba{48, 176, 64, 255});
  kit::outlined(canvas, {x + w / 2 - 5, y + h / 2 - 3}, "OK");
}

}  // namespace

void dropdown(Canvas& canvas, Rect rect, std::string_view text, bool selected, float time) {
  const auto [x, y, w, h] = rect;
  // The ring lies two pixels outside the box, its corners left open.
  if (selected) widgets::chamfer_ring(canvas, {x - 2, y - 2, w + 4, h + 4}, kit::gold(kit::pulse(time)));
  paint::chamfer(canvas, {x - 1, y - 1, w + 2, h + 2}, {40, 40, 40, 255});
  paint::fill(canvas, rect, {244, 244, 248, 255});
  paint::fill(canvas, {x, y + h - 2, w, 2}, {208, 208, 220, 255});
  kit::plain(canvas, {x + 4, y + h / 2 - 3}, text, {40, 40, 48, 255});
  const std::int32_t g = y + h / 2;
  constexpr Rgba ARROW{90, 90, 100, 255};
  paint::fill(canvas, {x + w - 9, g - 1, 7, 1}, ARROW);
  paint::fill(canvas, {x + w - 8, g, 5, 1}, ARROW);
  paint::fill(canvas, {x + w - 7, g + 1, 3, 1}, ARROW);
}

void character_select(Canvas& canvas, const MenuContext& context) {
  const zorv_core::app::App& app = context.app;
  const float t = context.time;
  const Picks p = picks_of(app);
  kit::backdrop(canvas, app, t, 100);
  widgets::heading(canvas, kit::SELECT_HEADING);
  for (std::size_t k = 0; k < 8; ++k) grid_tile(canvas, p, k, app.phase_time, t);
  preview(canvas, p, t);
  dropdown(canvas, kit::MODE_BOX, std::string(zorv_core::flow::label(p.mode)) + " Mode", false, t);
  dropdown(canvas, kit::LEVEL_BOX, level_text(p), p.menu_row == 1, t);
  ok_box(canvas, p.menu_row == 2, t);
  kit::captions(canvas, 144, fit_lines(description(p), 296, 1));
  kit::hints(canvas, app,
             {{widgets::Prompt::Arrows, "Choose"},
              {widgets::Prompt::LeftRight, "Change"},
              {widgets::Prompt::Confirm, "Fight"},
              {widgets::Prompt::Back, "Back"}});
}

}  // namespace zorv_pixel::menu::pages
