/*
 * Sets up trailer shots on a headless Shell that fresh builds on the demo level with pickups off.
 * Each shot runs start_fight to carry a versus-CPU match from the world select into the fight.
 * staged_match then swaps the rival's pilot for one that gives no input. drop places both fighters
 * relative to a spawn point and the wall face to its left, and a few shell steps follow. Some
 * shots then set energy, a velocity or a pickup by hand.
 */
#include <iostream>
#include <utility>

#include "scalars/stop.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_pixel/trailer.hpp"

namespace zorv_pixel::trailer {

namespace {

using shell::Shell;
using zorv_core::fight::fighter::Fighter;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_core::style::Style;

// Steps a trailer match may take to reach the fight.
constexpr int MATCH_START_LIMIT = 600;
// The room played when the demo level does not parse.
constexpr std::string_view SPARE_LEVEL = "#####\n#1.2#\n#####";
// The rival's idle pilot: no input at all.
constexpr game::Pilot IDLE = game::pilot::Dummy{};

// Versus CPU on the first area of `world` in the given landscape, faded in
// from the world select and run until the fight begins.
void start_fight(Shell& shell, CharacterKind player, CharacterKind rival, std::size_t world, Style landscape) {
  auto& app = shell.app;
  app.mode = zorv_core::flow::Mode::VersusCpu;
  app.player_kind = player;
  app.rival = rival;
  app.area = zorv_core::world::AreaRef{world, 0};
  app.landscape = landscape;
  app.phase = Phase::WorldSelect;
  app.transition = zorv_core::flow::Transition::toward(Phase::Intro);
  // A timeout only prints an error and the caller goes on; staged_match returns null when the
  // shell then holds no game.
  for (int i = 0; i < MATCH_START_LIMIT && app.phase != Phase::Fighting; ++i) shell.step();
  if (app.phase != Phase::Fighting) {
    std::cerr << "Error: the trailer match on " << app.area.debug() << " never reached the fight\n";
  }
}

void steps(Shell& shell, int n) {
  for (int i = 0; i < n; ++i) shell.step();
}

// The match when it has a rival to idle: its pilot then gives no input.
game::Game* staged_match(Shell& shell) {
  if (!shell.game) return nullptr;
  game::Game& match = *shell.game;
  // Index 1 is the rival throughout the shots, so two pilots and two fighters are required.
  if (match.pilots.size() < 2 || match.fighters.size() < 2) {
    scalars::stop("trailer: a fight shot needs two fighters");
  }
  match.pilots[1] = IDLE;
  return &match;
}

// The fighter falls from just above `feet` at x, still, facing as asked.
void drop(Fighter& fighter, float x, float feet, bool facing_right) {
  auto& m = fighter.mover;
  // The bottom edge, pos.y + half_h, lands 0.01 short of feet: half_h 1 and feet 10 give pos.y
  // 8.99 and a bottom of 9.99. Spin and dash are cleared so no earlier motion carries into the
  // shot.
  m.pos = {x, feet - (m.half_h + 0.01f)};
  m.vel = {0.0f, 0.0f};
  m.state = zorv_core::movement::MoveState::Air;
  m.normal = {0.0f, -1.0f};
  m.spin.reset();
  m.dash_time = 0.0f;
  fighter.facing_right = facing_right;
}

// The x of the wall face left of a body of the fighter's size at (x, y),
// or x - 8 when there is none.
float wall_left(const game::Game& match, const Fighter& fighter, float x, float y) {
  const auto wall = match.level.core_level().wall_left_of(x, y, fighter.mover.half_w, fighter.mover.half_h);
  return wall.found ? wall.x : x - 8.0f;
}

float run_speed(const Fighter& fighter) { return fighter.movement().top; }

}  // namespace

level::Level demo_level() {
  auto level = level::Level::demo();
  if (!level) {
    std::cerr << "Error: the demo level does not parse: " << level.error().message() << '\n';
    // The spare room is used only when the demo fails, and a failure there stops the program.
    level = level::Level::parse(SPARE_LEVEL);
    if (!level) scalars::stop("trailer: the spare level does not parse");
  }
  return std::move(*level);
}

Shell fresh(zorv_core::options::TilePack tiles) {
  Shell shell = Shell::headless(demo_level());
  shell.app.save.settings.tile_pack = tiles;
  // With pickups off, no rate-driven items enter the shots; fire_bloom adds its one pickup by
  // hand.
  shell.app.save.settings.pickups = zorv_core::options::PickupRate::Off;
  return shell;
}

view::View code_art_view() {
  // Both renderers draw from a one-pixel transparent sheet, and the view carries no load warnings.
  const auto empty = [] {
    auto sheet = sprite::SpriteSheet::from_rgba(1, 1, {0, 0, 0, 0});
    if (!sheet) scalars::stop("trailer: a one-pixel sheet is refused");
    return renderer::SpriteRenderer(std::move(*sheet));
  };
  return view::View{empty(), empty(), {}};
}

void character_select(Shell& shell) {
  auto& app = shell.app;
  app.mode = zorv_core::flow::Mode::VersusCpu;
  app.player_kind = CharacterKind::Dusko;
  app.phase = Phase::CharacterSelect;
  app.phase_time = 0.0f;
  app.screen_time = 0.0f;
  app.menu_row = 0;
  // Timers and the menu row are reset before begin_character_select, and then four steps run.
  app.begin_character_select();
  steps(shell, 4);
}

void fire_bloom(Shell& shell) {
  start_fight(shell, CharacterKind::Dusko, CharacterKind::Tamble, 0, Style::Haunted);
  game::Game* match = staged_match(shell);
  if (!match) return;
  Fighter& a = match->fighters[0];
  const auto s = match->level.spawn(0);
  // e sits 2 units right of the wall face found at body height above spawn 0. The player starts
  // there facing right, and the rival 9 units further right facing left.
  const float e = wall_left(*match, a, s.x, s.y - (a.mover.half_h + 0.5f)) + 2.0f;
  drop(a, e, s.y, true);
  drop(match->fighters[1], e + 9.0f, s.y, false);
  steps(shell, 20);
  // The match is read again from the shell after stepping rather than kept from before, so the
  // energy and pickup go to the game the shell holds now.
  match = &*shell.game;
  match->fighters[0].energy = 100.0f;
  zorv_core::fight::pickups::Pickup fire;
  // A landed FirePower pickup sits 3 units right of the player's start and 0.5 above the floor.
  fire.position = {e + 3.0f, s.y - 0.5f};
  fire.kind = zorv_core::fight::pickups::PickupKind::FirePower;
  fire.landed = true;
  match->pickups.items.push_back(fire);
}

void spin_hammer(Shell& shell) {
  start_fight(shell, CharacterKind::Dusko, CharacterKind::Vorsk, 0, Style::Desert);
  game::Game* match = staged_match(shell);
  if (!match) return;
  const auto s = match->level.spawn(0);
  drop(match->fighters[0], s.x, s.y, true);
  // The fighters start 1.8 units apart, facing each other.
  drop(match->fighters[1], s.x + 1.8f, s.y, false);
  steps(shell, 20);
}

void salto(Shell& shell) {
  start_fight(shell, CharacterKind::Kestri, CharacterKind::Umbrak, 0, Style::Snow);
  game::Game* match = staged_match(shell);
  if (!match) return;
  Fighter& a = match->fighters[0];
  const auto t = match->level.spawn(1);
  const float x0 = t.x + 12.0f;
  const float m = run_speed(a);
  const float b = wall_left(*match, a, x0, t.y - (0.5f + a.mover.half_h));
  // The runner starts 0.8 × run speed × 28 / 60 right of the wall face; with a run speed of 6 that
  // is 2.24. The rival goes 8 units left of the wall face, facing right.
  drop(a, b + m * 0.8f * 28.0f / 60.0f, t.y, false);
  drop(match->fighters[1], b - 8.0f, t.y, true);
  steps(shell, 6);
  Fighter& runner = shell.game->fighters[0];
  // After six steps the runner is pushed left at 0.8 of run speed, toward the wall.
  runner.mover.vel = {-0.8f * m, 0.0f};
  runner.facing_right = false;
}

void gravok(Shell& shell) {
  start_fight(shell, CharacterKind::Dusko, CharacterKind::Gravok, 3, Style::Castle);
  game::Game* match = staged_match(shell);
  if (!match) return;
  // Both fighters get energy 100 on the area of world 3.
  for (Fighter& f : match->fighters) f.energy = 100.0f;
}

void wall_run(Shell& shell) {
  start_fight(shell, CharacterKind::Dusko, CharacterKind::Pelton, 0, Style::Grass);
  game::Game* match = staged_match(shell);
  if (!match) return;
  Fighter& a = match->fighters[0];
  const auto s = match->level.spawn(0);
  const float m = run_speed(a);
  const float c = wall_left(*match, a, s.x, s.y - (0.5f + a.mover.half_h));
  // Both fighters face left, the runner 7 units right of the wall face and the rival 13. After six
  // steps the runner is sent left at 0.95 of run speed.
  drop(a, c + 7.0f, s.y, false);
  drop(match->fighters[1], c + 13.0f, s.y, false);
  steps(shell, 6);
  Fighter& runner = shell.game->fighters[0];
  runner.mover.vel = {-0.95f * m, 0.0f};
  runner.facing_right = false;
}

}  // namespace zorv_pixel::trailer
