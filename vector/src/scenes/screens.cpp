/*
 * Reaches each named menu or match screen by setting App state directly and ticking the game
 * through key presses. Every walk ends with snap and returns true. drive finds the screen by name
 * in SCREENS and runs its reach function. names gives those names in table order. Walks share
 * helpers that jump to the title, press a key for one tick and release it for one, confirm with a
 * 41-tick wait, and set up parties, arcade runs and knockouts before or after starting a match.
 * run here ticks without reporting to fighter_view, unlike the driver's tick.
 */
#include "zorv_vector/scenes/screens.hpp"

#include <array>

#include "scalars/stop.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_core/math.hpp"
#include "zorv_vector/scenes.hpp"

// The menu walk: each named screen as the steps that reach it.
namespace zorv_vector::scenes::screens {

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::flow::Trigger;
using zorv_core::fight::fighter::Fighter;

constexpr float STEP = zorv_core::app::STEP;

// The title row that bears a label; the labels used here all exist.
std::size_t row_of(std::string_view label) {
  // Stops the program, naming the label, when title_row finds no row.
  const auto row = zorv_core::flow::title_row(label);
  if (!row) scalars::stop("no title row is labelled " + std::string(label));
  return *row;
}

// The camera on its target; every screen ends with it.
bool finish(Game& game) {
  snap(game);
  return true;
}

// Runs n ticks, then snaps. Returning true lets a walk end with `return settle(...)`.
bool settle(Game& game, std::size_t n) {
  run(game, n);
  return finish(game);
}

// A Local Party of two computers, Dusko and Turbo Mecha Kestri.
void watched_party(Game& game) {
  // The same party that start_spectating sets, but no match is started here.
  auto& app = game.app;
  app.mode = Mode::LocalParty;
  app.party.entries[0] = zorv_core::lobby::Entry{zorv_core::lobby::Control::cpu(), CharacterKind::Dusko};
  app.party.entries[1] =
      zorv_core::lobby::Entry{zorv_core::lobby::Control::cpu(), CharacterKind::TurboMechaKestri};
  app.party.count = 2;
}

// An arcade run of `kind` at `stage`, with no continues used.
void arcade_run(Game& game, CharacterKind kind, std::size_t stage) {
  // Sets both player_kind and arcade_kind to `kind`, with arcade_start and continues at zero.
  auto& app = game.app;
  app.mode = Mode::Arcade;
  app.player_kind = kind;
  app.arcade_stage = stage;
  app.arcade_kind = kind;
  app.arcade_start = 0;
  app.continues = 0;
}

void arcade_reset(Game& game) { arcade_run(game, CharacterKind::Dusko, 0); }

// The boss stage of a Dusko run, its match started.
void boss_set_up(Game& game) {
  arcade_run(game, CharacterKind::Dusko, 11);
  game.start_match();
}

void start_and_run(Game& game) {
  game.start_match();
  run(game, 100);
}

// The next stage's talk from the results screen, 70 steps in, whole.
bool talk_from_results(Game& game) {
  // Phase is forced to Results before NextStage is dispatched in the current mode. When no talk
  // opened, the screen is still snapped and true is returned.
  game.app.phase = Phase::Results;
  game.app.dispatch(Trigger::NextStage, game.app.mode);
  run(game, 70);
  if (game.app.talk) game.app.talk->complete();
  return finish(game);
}

void select_world_stars(Game& game) {
  game.app.save.stars[0] = 2;
  game.app.save.stars[1] = 1;
}

// The first point at or below (x, y0), 12 px at a time over `steps` tries,
// where a body of half extents (w, h) with its feet 8 px lower would sink
// into the level; y0 itself when there is none.
float ground_below(const zorv_core::level::Level& level, float x, float y0, float w, float h, std::size_t steps) {
  for (std::size_t k = 0; k < steps; ++k) {
    // With y0 100 and 3 steps, the points tested are 100, 112 and 124.
    const float y = y0 + 12.0f * static_cast<float>(k);
    if (level.overlaps_solid(zorv_core::math::capsule(x, y - h + 8.0f, w, h))) return y;
  }
  return y0;
}

// A fighter dropped just above the ground found below a free spot near
// (x, y).
void place_on_ground(Game& game, Fighter& f, float x, float y, std::size_t steps) {
  const float hw = f.mover.half_w;
  const float hh = f.mover.half_h;
  const auto spot = game.level.free_feet(x, y, hw, hh);
  const float ground = ground_below(game.level, spot.x, spot.y, hw, hh, steps);
  // The centre is hh + 4 above the ground found, so the feet sit 4 px above it.
  drop_centre(f, spot.x, ground - (hh + 4.0f));
}

// A match on area `A` of world `W`, 100 steps in.
template <std::size_t W, std::size_t A>
bool fight_on(Game& game) {
  // World and area are template arguments so each instantiation is a plain function that fits
  // Screen::reach.
  game.app.area = {W, A};
  start_and_run(game);
  return finish(game);
}

// The second fighter far off on the right of world w's big map.
bool far_apart(Game& game, std::size_t world) {
  game.app.area = {world, 1};
  start_and_run(game);
  const auto& level = game.level;
  // Starts at 90% of the map width and 400 px above spawn 2, searching up to 512 steps of 12 px,
  // that is up to 6132 px down.
  place_on_ground(game, second(game), 0.9f * level.size.x, level.spawns[1].y - 400.0f, 512);
  game.casual = true;
  return settle(game, 30);
}

// Both fighters on the forest's big map around `share` of its width.
bool world_wide(Game& game, float share) {
  game.app.area = {0, 1};
  start_and_run(game);
  // The fighters stand 300 px apart, centred on `share` of the map width, each searched downward
  // from y 1200 over up to 1024 steps.
  const float x = share * game.level.size.x;
  place_on_ground(game, first(game), x - 150.0f, 1200.0f, 1024);
  place_on_ground(game, second(game), x + 150.0f, 1200.0f, 1024);
  game.casual = true;
  return settle(game, 90);
}

// The gag cards: past the boot card, then `n` steps into the gag.
bool gag(Game& game, std::size_t n) {
  // Two ticks pass before the Confirm press, which itself takes two ticks.
  run(game, 2);
  press(game, KeyAction::Confirm);
  return settle(game, n);
}

bool title_row_hovered(Game& game, std::size_t row) {
  to_title(game);
  // The row is set directly after reaching the title, not by key presses.
  game.app.menu_row = row;
  return settle(game, 2);
}

void settings(Game& game) {
  to_title(game);
  // Confirms Settings, moves down three rows, then presses Right once. Each press is two ticks.
  game.app.menu_row = row_of("Settings");
  confirm(game);
  for (int i = 0; i < 3; ++i) press(game, KeyAction::Down);
  press(game, KeyAction::Right);
}

void lobby(Game& game) {
  to_title(game);
  // Row 1 is confirmed, then after 20 ticks Jump and then Special are pressed.
  game.app.menu_row = 1;
  confirm(game);
  run(game, 20);
  press(game, KeyAction::Jump);
  press(game, KeyAction::Special);
}

void character_select(Game& game) {
  to_title(game);
  // Confirms whatever row the title holds after to_title, then waits 20 ticks.
  confirm(game);
  run(game, 20);
}

bool ending(Game& game) {
  // Phase is set directly, with no knockout or arcade state, then 140 ticks run.
  game.app.phase = Phase::Ending;
  return settle(game, 140);
}

struct Screen {
  std::string_view name;
  bool (*reach)(Game&);
};

// Entry order here sets the order names() returns.
constexpr std::array SCREENS = std::to_array<Screen>({
    {"hud", [](Game& g) {
       mid_fight(g);
       return finish(g);
     }},
    {"hud-combo", [](Game& g) {
       mid_fight(g);
       g.app.combo[0] = 7;
       second(g).hit_stun = 0.6f;
       return finish(g);
     }},
    {"watch-hud", [](Game& g) {
       watched_party(g);
       mid_fight(g);
       g.app.spectate.camera = 1;  // following the first computer
       g.app.spectate.speed = 2;   // double speed
       return finish(g);
     }},
    {"watch-verdict", [](Game& g) {
       watched_party(g);
       g.app.spectate.camera = 2;  // following the second computer
       g.app.spectate.time = 187.0f;
       g.app.spectate.wins = {6, 4};
       knock_out(g, 0);
       return finish(g);
     }},
    {"boot", [](Game& g) { return settle(g, 20); }},
    {"title", [](Game& g) {
       to_title(g);
       return finish(g);
     }},
    {"wipe", [](Game& g) {
       to_title(g);
       // Captured two ticks after the Confirm press on the title.
       press(g, KeyAction::Confirm);
       return settle(g, 2);
     }},
    {"title-hover", [](Game& g) {
       to_title(g);
       // Puts the pointer at the Settings row's point from title_hover. pointer_moved makes the
       // move count as new.
       const Point at = title_hover(row_of("Settings"));
       g.app.pointer = std::pair{at.x, at.y};
       g.app.pointer_moved = true;
       return settle(g, 2);
     }},
    {"title-hover-arcade", [](Game& g) { return title_row_hovered(g, 0); }},
    {"title-hover-versus", [](Game& g) { return title_row_hovered(g, 1); }},
    {"title-hover-training", [](Game& g) { return title_row_hovered(g, 2); }},
    {"title-hover-howto", [](Game& g) { return title_row_hovered(g, row_of("How to Play")); }},
    {"title-selected", [](Game& g) {
       to_title(g);
       press(g, KeyAction::Right);
       // Row 1 pressed, 0.09 s into its squash.
       g.app.menu.press = zorv_core::flow::Press{1, zorv_core::flow::Press::LENGTH - 0.09f};
       return finish(g);
     }},
    {"settings", [](Game& g) {
       settings(g);
       return finish(g);
     }},
    {"settings-pad", [](Game& g) {
       settings(g);
       // Both the last poll and the poller are marked pad-active.
       g.app.last_poll.pad_active = true;
       g.app.poller.pad_active = true;
       return finish(g);
     }},
    {"lobby", [](Game& g) {
       lobby(g);
       return finish(g);
     }},
    {"lobby-cpu-host", [](Game& g) {
       lobby(g);
       // Dash is pressed once after the lobby walk.
       press(g, KeyAction::Dash);
       return finish(g);
     }},
    {"character-select", [](Game& g) {
       character_select(g);
       return finish(g);
     }},
    {"character-select-pelton", [](Game& g) {
       character_select(g);
       press(g, KeyAction::Right);
       return settle(g, 20);
     }},
    // The grid has rows of four, Dusko to Umbrak over Tamble to Vorsk: Left
    // wraps from Dusko to Umbrak at the row's end, and Tamble is right below
    // Dusko.
    {"character-select-umbrak", [](Game& g) {
       character_select(g);
       press(g, KeyAction::Left);
       return settle(g, 20);
     }},
    {"character-select-tamble", [](Game& g) {
       character_select(g);
       press(g, KeyAction::Down);
       return settle(g, 20);
     }},
    {"character-select-cpu", [](Game& g) {
       character_select(g);
       // The mode is switched to VersusCpu on the select screen before the pick is confirmed, then
       // Right is pressed twice.
       g.app.mode = Mode::VersusCpu;
       press(g, KeyAction::Confirm);
       press(g, KeyAction::Right);
       press(g, KeyAction::Right);
       return settle(g, 20);
     }},
    {"world-select", [](Game& g) {
       select_world_stars(g);
       to_title(g);
       confirm(g);
       // Two confirms from the title's current row, then 10 ticks.
       confirm(g);
       return settle(g, 10);
     }},
    {"world-select-versus", [](Game& g) {
       select_world_stars(g);
       to_title(g);
       g.app.menu_row = 2;
       // Three confirms from row 2, then Dash.
       for (int i = 0; i < 3; ++i) confirm(g);
       press(g, KeyAction::Dash);
       return settle(g, 10);
     }},
    {"world-select-ember", [](Game& g) {
       select_world_stars(g);
       to_title(g);
       g.app.menu_row = 2;
       // Training asks for the player's fighter and then the rival's, so it
       // takes a third confirm to reach the world select; with two the
       // walk would end on the rival's pick.
       for (int i = 0; i < 3; ++i) confirm(g);
       for (int i = 0; i < 3; ++i) press(g, KeyAction::Right);
       press(g, KeyAction::Up);
       return settle(g, 10);
     }},
    {"intro", [](Game& g) {
       arcade_reset(g);
       // A fresh Dusko arcade run, 20 ticks after its match starts.
       g.start_match();
       return settle(g, 20);
     }},
    {"fight-call", [](Game& g) {
       // Starts a match in whatever mode the game holds and runs 50 ticks.
       g.start_match();
       return settle(g, 50);
     }},
    {"pause", [](Game& g) {
       start_and_run(g);
       // Back is pressed 100 ticks into the match.
       press(g, KeyAction::Back);
       return settle(g, 2);
     }},
    {"results", [](Game& g) {
       arcade_reset(g);
       // The first fighter wins.
       knock_out(g, 0);
       return finish(g);
     }},
    {"continue", [](Game& g) {
       // Stage 2 of a Dusko arcade run with one continue already used. The second fighter wins, so
       // the first loses.
       g.app.mode = Mode::Arcade;
       g.app.arcade_stage = 2;
       g.app.continues = 1;
       g.app.arcade_kind = CharacterKind::Dusko;
       knock_out(g, 1);
       return finish(g);
     }},
    {"ending", ending},
    {"ending-kestri", [](Game& g) {
       g.app.player_kind = CharacterKind::Kestri;
       return ending(g);
     }},
    {"credits", [](Game& g) {
       // Credits phase set directly, 400 ticks in.
       g.app.phase = Phase::Credits;
       return settle(g, 400);
     }},
    {"talk", [](Game& g) {
       arcade_reset(g);
       return talk_from_results(g);
     }},
    {"talk-kestri-hero", [](Game& g) {
       // Stage 1 of a Kestri run, reached through talk_from_results and its 70 ticks.
       arcade_run(g, CharacterKind::Kestri, 1);
       return talk_from_results(g);
     }},
    {"talk-kestri", [](Game& g) {
       // arcade_talk runs extra + 40 ticks: 70 here, 240 for the boss talk below.
       arcade_talk(g, CharacterKind::Kestri, 0, 30);
       return finish(g);
     }},
    {"talk-umbrak", [](Game& g) {
       arcade_talk(g, CharacterKind::Umbrak, 0, 30);
       return finish(g);
     }},
    {"talk-tamble", [](Game& g) {
       arcade_talk(g, CharacterKind::Tamble, 0, 30);
       return finish(g);
     }},
    {"talk-boss", [](Game& g) {
       arcade_talk(g, CharacterKind::Dusko, 11, 200);
       return finish(g);
     }},
    {"gag-chomp", [](Game& g) { return gag(g, 50); }},
    {"gag-brand", [](Game& g) { return gag(g, 190); }},
    {"gag-turbo", [](Game& g) { return gag(g, 236); }},
    {"gag-studio", [](Game& g) { return gag(g, 110); }},
    {"boss-intro", [](Game& g) {
       boss_set_up(g);
       return settle(g, 110);
     }},
    {"boss-defeat", [](Game& g) {
       boss_set_up(g);
       run(g, 200);
       // hp is forced below zero after 200 ticks and again 50 ticks later, then 10 more ticks run
       // before the snap.
       second(g).hp = -1.0f;
       run(g, 50);
       second(g).hp = -1.0f;
       return settle(g, 10);
     }},
    {"boss-overdrive", [](Game& g) {
       boss_set_up(g);
       run(g, 200);
       second(g).hp = -1.0f;
       return settle(g, 50);
     }},
    {"boss-telegraph", [](Game& g) {
       boss_set_up(g);
       run(g, 200);
       const auto at = second(g).mover.pos;
       // The first fighter is placed 260 px left of the boss, at its height.
       drop_centre(first(g), at.x - 260.0f, at.y);
       // Ticks one at a time until boss_telegraphing holds, for at most 600 ticks. The screen is
       // taken either way.
       for (int i = 0; i < 600 && !boss_telegraphing(g); ++i) run(g, 1);
       return finish(g);
     }},
    {"arena-tower", fight_on<1, 1>},
    {"arena-dunes", fight_on<2, 1>},
    {"world-forest", fight_on<0, 2>},
    {"world-sky", fight_on<1, 2>},
    {"world-dunes", fight_on<2, 2>},
    {"world-ember", fight_on<3, 0>},
    {"world-ember-keep", fight_on<3, 1>},
    {"world-ember-throne", fight_on<3, 2>},
    {"far-apart", [](Game& g) { return far_apart(g, 0); }},
    {"far-apart-tower", [](Game& g) { return far_apart(g, 1); }},
    {"far-apart-dunes", [](Game& g) { return far_apart(g, 2); }},
    {"far-apart-ember", [](Game& g) { return far_apart(g, 3); }},
    {"world-wide-west", [](Game& g) { return world_wide(g, 0.04f); }},
    {"world-wide-centre", [](Game& g) { return world_wide(g, 0.5f); }},
    {"world-wide-east", [](Game& g) { return world_wide(g, 0.96f); }},
});

constexpr std::array<std::string_view, SCREENS.size()> SCREEN_NAMES = [] {
  std::array<std::string_view, SCREENS.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = SCREENS[i].name;
  return out;
}();

}  // namespace

// Only the first name match runs. On no match, false is returned and the game is untouched.
bool drive(Game& game, std::string_view name) {
  for (const Screen& screen : SCREENS) {
    if (screen.name == name) return screen.reach(game);
  }
  return false;
}

std::span<const std::string_view> names() { return SCREEN_NAMES; }

void run(Game& game, std::size_t n) {
  // Ticks without reporting fighter motion to fighter_view.
  for (std::size_t i = 0; i < n; ++i) game.tick(STEP);
}

// Takes two ticks: one with the key held and one with it released, so the next press reads as new.
void press(Game& game, KeyAction action) {
  hold(game, action, true);
  run(game, 1);
  hold(game, action, false);
  run(game, 1);
}

// Takes 42 ticks: one held and 41 released, before the next step.
void confirm(Game& game) {
  hold(game, KeyAction::Confirm, true);
  run(game, 1);
  hold(game, KeyAction::Confirm, false);
  run(game, 41);
}

void to_title(Game& game) {
  game.app.phase = Phase::Title;
  // phase_time is reset, so the title runs its 40 ticks from its own start.
  game.app.phase_time = 0.0f;
  run(game, 40);
}

void mid_fight(Game& game) {
  start_and_run(game);
  Fighter& a = first(game);
  // Both hp cuts scale whatever hp the fighters have after 100 ticks: 70% for the first, 35% for
  // the second.
  a.hp *= 0.7f;
  a.energy = 100.0f;
  a.heat = 0.8f;
  a.emeralds = 3;
  Fighter& b = second(game);
  b.hp *= 0.35f;
  b.energy = 40.0f;
  b.hit_stun = 0.6f;
}

void knock_out(Game& game, std::size_t winner) {
  game.start_match();
  auto& app = game.app;
  app.phase = Phase::Knockout;
  app.winner = winner;
  if (winner > 1) scalars::stop("a knockout is won by fighter 0 or 1");
  Fighter& won = winner == 0 ? first(game) : second(game);
  Fighter& lost = winner == 0 ? second(game) : first(game);
  // The loser is set to 0 hp and the winner to 62% of what it had. The stats arrays hold four
  // slots, of which the first two get values.
  lost.hp = 0.0f;
  won.hp *= 0.62f;
  app.match_clock = 74.0f;
  app.damage = {212.0f, 160.0f, 0.0f, 0.0f};
  app.best_combo = {7, 3, 0, 0};
  // The knockout is finished through the game, then 40 ticks run on the result.
  game.finish_knockout();
  run(game, 40);
}

void arcade_talk(Game& game, CharacterKind kind, std::size_t stage, std::size_t extra) {
  arcade_run(game, kind, stage);
  game.app.phase = Phase::Results;
  game.app.dispatch(Trigger::NextStage, game.app.mode);
  // With extra 30 this is 70 ticks, the same count talk_from_results runs, but there is no snap
  // here.
  run(game, extra + 40);
  if (game.app.talk) game.app.talk->complete();
}

Point title_hover(std::size_t row) {
  // Even rows sit left of x 640 and odd rows right. Rows 0 and 1 are ±190 at y 378, and rows 2 and
  // 3 are ±180 at y 474. Later rows line up at y 550 in 210 px steps around row 5: row 4 at 430,
  // row 5 at 640, row 6 at 850.
  const float side = row % 2 == 0 ? -1.0f : 1.0f;
  if (row < 2) return {640.0f + side * 190.0f, 378.0f};
  if (row < 4) return {640.0f + side * 180.0f, 474.0f};
  return {640.0f + (static_cast<float>(row) - 5.0f) * 210.0f, 550.0f};
}

bool boss_telegraphing(const Game& game) {
  if (!game.boss) return false;
  const auto& boss = *game.boss;
  if (boss.resting() || boss.stagger > 0.0f || boss.step != zorv_core::fight::boss::STEP_WINDUP) return false;
  // True only in the windup step, past half its length, while the boss is neither resting nor
  // staggered. With a windup of 1.0 s, move_time 0.6 passes and 0.4 does not.
  return boss.move_time / zorv_core::fight::boss::windup(boss.current) > 0.5f;
}

}  // namespace zorv_vector::scenes::screens
