/*
 * Builds named scenes by driving a Game through fixed steps and then aiming the camera. drive
 * tries the menu screens first. Otherwise it starts a match and lets it run 88 ticks, then tries
 * the stage scenes, which swap in one of two text rooms and fresh fighters. Last it tries the
 * scenes act accepts, allowing "-rival" and "-close" suffixes that pick and zoom on a fighter. The
 * helpers below (ticking, holding keys on input 0, placing fighters, forcing hits) all change the
 * one shared Game, and each scene calls them in order. names and knows draw on the same three
 * sources: screens, stage scenes and fight_names.
 */
#include "zorv_vector/scenes.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "scalars/stop.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_core/math.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/rig.hpp"
#include "zorv_vector/scenes/screens.hpp"

// The scene driver, the small operations every scene is built from, and the
// stage scenes played in two fixed rooms.
namespace zorv_vector::scenes {

namespace {

using zorv_core::flow::Mode;
using zorv_core::lobby::Control;
using zorv_core::lobby::Entry;

// Every scene tick advances the game by this one fixed step, so a tick count fixes how far a scene
// has run.
constexpr float STEP = zorv_core::app::STEP;
// The tile size handed to attack data, Fighter construction and Level::parse, so sizes agree
// across all three.
constexpr float SIZE = game::TILE;

// Scene ticks after a match starts, before a scene takes over.
constexpr std::size_t SETTLE_AFTER_START = 88;
// When no wall stands left of a spot, a body goes this far left of it.
constexpr float NO_WALL_REACH = 288.0f;

// The stage rooms: 30 x 14 tiles, walled in, spawn 1 left and 2 right.
// A has a kill pit with a breakable block, a spring, floor spikes, ceiling
// spikes and a lift on a rail; B a column of four breakable blocks.
constexpr std::string_view ROOM_A =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#..........vvvvv.............#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#.........MMM:::::::.........#\n"
    "#............................#\n"
    "#.1..S.....B.......^^^.....2.#\n"
    "#######!!!!B!!!!!#############\n"
    "##############################";
constexpr std::string_view ROOM_B =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#........B...................#\n"
    "#........B...................#\n"
    "#........B...................#\n"
    "#.1......B.................2.#\n"
    "##############################";

// The block whose breaking ends "stage-break".
constexpr std::int32_t BREAK_COLUMN = 9;
// Counting from 0 at the top, row 12 column 9 of ROOM_B is the lowest of the four B tiles,
// standing on the floor row.
constexpr std::int32_t BREAK_ROW = 12;
constexpr std::size_t BREAK_WAIT = 60;

// Any tile other than Breakable at that cell counts as broken, so the test turns false as soon as
// the tile changes.
bool block_stands(const Game& game) {
  return game.level.tile(BREAK_COLUMN, BREAK_ROW) == zorv_core::level::Tile::Breakable;
}

// play runs after stage_on has parsed the room and placed fresh fighters at its spawns. The
// lambdas capture nothing, so they convert to the plain function pointer.
struct StageScene {
  std::string_view name;
  Room room;
  void (*play)(Game&);
};

constexpr std::array<StageScene, 5> STAGE_SCENES{{
    {"stage-kill", Room::A,
     [](Game& g) {
       drop(first(g), 384.0f, 528.0f);
       run_frames(g, 3);
     }},
    {"stage-break", Room::B,
     [](Game& g) {
       Fighter& a = first(g);
       Fighter& b = second(g);
       // Both fighters get feet at y 623. b is at x 624, right of the block column, and a is 220
       // px further right facing left. The hit pushes b left with kx -1700 toward the blocks.
       const float y = 623.0f - b.mover.half_h;
       drop_centre(b, 624.0f, y);
       drop_centre(a, 844.0f, y);
       a.facing_right = false;
       hit(g, -1700.0f, -80.0f);
       // Ticks until block_stands is false, with BREAK_WAIT handed to run_until as well. Five more
       // ticks follow either way.
       run_until(g, [](const Game& game) { return !block_stands(game); }, BREAK_WAIT);
       run_frames(g, 5);
     }},
    {"stage-spring", Room::A,
     [](Game& g) {
       // Holds Right on input 0 for 26 ticks, moving the first fighter from spawn 1 toward the S
       // tile three columns to its right.
       press(g, KeyAction::Right, 26);
       run_frames(g, 4);
     }},
    {"stage-spikes", Room::A,
     [](Game& g) {
       drop(second(g), 960.0f, 432.0f);
       run_frames(g, 22);
     }},
    {"stage-lift", Room::A,
     [](Game& g) {
       drop(first(g), 552.0f, 431.0f);
       run_frames(g, 50);
     }},
}};

// Built at compile time from STAGE_SCENES, so names and scenes always share order and count.
constexpr std::array<std::string_view, STAGE_SCENES.size()> STAGE_NAMES = [] {
  std::array<std::string_view, STAGE_SCENES.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = STAGE_SCENES[i].name;
  return out;
}();

// Removes `suffix` from the end of `name` when it is there.
bool strip(std::string_view& name, std::string_view suffix) {
  // name is shortened in place only when the suffix matched. Otherwise it is left as given.
  if (!name.ends_with(suffix)) return false;
  name.remove_suffix(suffix.size());
  return true;
}

// Stops the program with a 1-based count: asking for i = 1 in a game with one fighter reports
// "needs fighter 2 but the game has 1".
Fighter& fighter_at(Game& game, std::size_t i) {
  if (game.fighters.size() <= i) {
    scalars::stop("a scene needs fighter " + std::to_string(i + 1) + " but the game has " +
                  std::to_string(game.fighters.size()));
  }
  return game.fighters[i];
}

}  // namespace

// ---- The driver ----

Framing framing(std::string_view name) {
  // "-rival" is stripped before "-close", so both apply only in the order "x-close-rival". For
  // "x-rival-close", only close is set and scene stays "x-rival".
  Framing out;
  out.rival = strip(name, "-rival");
  out.close = strip(name, "-close");
  out.scene = name;
  return out;
}

// Screens come first and set up their own state. Every other name starts a match before lookup, so
// the game has already run 88 ticks even when false is returned for an unknown name.
bool drive(Game& game, std::string_view name) {
  if (screens::drive(game, name)) return true;

  game.start_match();
  run_frames(game, SETTLE_AFTER_START);

  // Stage names are matched whole, before framing, so suffixes have no effect on them.
  if (act_stage(game, name)) {
    snap(game);
    return true;
  }

  const Framing f = framing(name);
  if (!act(game, f.scene)) return false;
  snap(game);
  // Applied after snap so it overrides the fitted camera: centred 10 px above the chosen fighter
  // at CLOSE_ZOOM, on the second fighter when "-rival" was given.
  if (f.close) {
    const Fighter& framed = f.rival ? second(game) : first(game);
    game.zoom = CLOSE_ZOOM;
    game.camera = framed.mover.pos + Vec{0.0f, -10.0f};
  }
  return true;
}

// Lists screens, then stage scenes, then fight scenes. Suffixed variants are not listed, though
// knows accepts them.
std::vector<std::string_view> names() {
  std::vector<std::string_view> out;
  const auto screens = screens::names();
  out.insert(out.end(), screens.begin(), screens.end());
  out.insert(out.end(), STAGE_NAMES.begin(), STAGE_NAMES.end());
  const auto fights = fight_names();
  out.insert(out.end(), fights.begin(), fights.end());
  return out;
}

bool knows(std::string_view name) {
  const auto listed = [](std::span<const std::string_view> list, std::string_view n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  if (listed(screens::names(), name) || listed(STAGE_NAMES, name)) return true;
  const std::string_view scene = framing(name).scene;
  // A name that strips to an empty scene, such as "-close" alone, counts as known here.
  return scene.empty() || listed(fight_names(), scene);
}

std::span<const std::string_view> stage_names() { return STAGE_NAMES; }

// ---- Steps and keys ----

void tick(Game& game) {
  // Reports fighter positions to fighter_view after every step, which screens::run does not.
  game.tick(STEP);
  render::fighter_view::observe(game.fighters, game.clock);
}

void run_frames(Game& game, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) tick(game);
}

// Only input 0 is forced, so every key step in a scene drives the first player.
void hold(Game& game, KeyAction action, bool held) { game.app.inputs[0].forced.set(action, held); }

// The key is released after the last held tick; no tick runs with it released.
void press(Game& game, KeyAction action, std::size_t ticks) {
  hold(game, action, true);
  run_frames(game, ticks);
  hold(game, action, false);
}

// Zeroing both velocities removes any easing left over, so the next frame starts exactly on the
// target.
void snap(Game& game) {
  const game::CameraTarget target = game.camera_target();
  game.camera = target.centre;
  game.zoom = target.zoom;
  game.camera_velocity = Vec{0.0f, 0.0f};
  game.zoom_velocity = 0.0f;
}

// ---- Fighters ----

Fighter& first(Game& game) { return fighter_at(game, 0); }
Fighter& second(Game& game) { return fighter_at(game, 1); }

// Returns the point, as a share of the whole attack, that lies `share` of the way through its
// active part. With windup 4, active 2, recovery 4 and share 0.5: (4 + 1) / 10 = 0.5.
float active(AttackKind kind, float share) {
  const auto d = zorv_core::fight::attack::data(kind, SIZE);
  return (d.windup + share * d.active) / (d.windup + d.active + d.recovery);
}

// t is a share of windup + active + recovery, as active() returns. Only the first fighter's attack
// is replaced.
void attack(std::span<Fighter> fighters, AttackKind kind, float t) {
  if (fighters.empty()) scalars::stop("an attack scene needs a fighter");
  const auto d = zorv_core::fight::attack::data(kind, SIZE);
  fighters[0].attack = zorv_core::fight::attack::ActiveAttack{t * (d.windup + d.active + d.recovery), kind, true};
}

// y grows downward here: the normal (0, -1) points up and feet sit at y + half_h. Velocity, spin
// and dash time are cleared, so the body falls from rest.
void drop_centre(Fighter& fighter, float x, float y) {
  auto& m = fighter.mover;
  m.pos = Vec{x, y};
  m.vel = Vec{0.0f, 0.0f};
  m.state = zorv_core::movement::MoveState::Air;
  m.normal = Vec{0.0f, -1.0f};
  m.spin.reset();
  m.dash_time = 0.0f;
}

// With half_h 40 and feet 528, the centre goes to 488.
void drop(Fighter& fighter, float x, float feet) { drop_centre(fighter, x, feet - fighter.mover.half_h); }

// forget_motion makes the renderer ignore the jump in position. Two ticks then let the new
// placement take effect.
void face_off(Game& game, float gap) {
  const Vec at = first(game).mover.pos;
  second(game).mover.pos = at + Vec{gap, 0.0f};
  render::fighter_view::forget_motion();
  run_frames(game, 2);
}

// kinds packs two CharacterKind values: the low byte for the first fighter and the high byte for
// the second. 0x0302 gives kinds 2 and 3.
void cast(Game& game, std::uint16_t kinds, float gap) {
  // first and second stop the program unless two fighters exist, which keeps the direct writes to
  // fighters[0] and [1] below in range.
  const Fighter& old = first(game);
  (void)second(game);
  const float x = old.mover.pos.x;
  // The new pair stands on the old first fighter's feet height, the second fighter `gap` to the
  // right and facing left.
  const float feet = old.mover.pos.y + old.mover.half_h;
  const auto low = static_cast<CharacterKind>(kinds & 0xFF);
  const auto high = static_cast<CharacterKind>(kinds >> 8);
  game.fighters[0] = Fighter(low, 0, x, feet, true, SIZE);
  game.fighters[1] = Fighter(high, 1, x + gap, feet, false, SIZE);
  game.casual = true;
  render::fighter_view::forget_motion();
  run_frames(game, 20);
}

// Deals 5 damage to the second fighter with the given knockback. Cue events become effects here,
// and the event list is cleared after copying.
void hit(Game& game, float kx, float ky) {
  second(game).take_hit(5.0f, kx, ky, false, game.events);
  for (const auto& event : game.events.events) {
    if (const auto* cue = std::get_if<zorv_core::fight::event::Cue>(&event)) {
      game.effects.push_back(effects::Effect::from(*cue));
    }
  }
  game.events.clear();
}

Vec wall_spot(const Game& game, float half_w, float half_h) {
  const Vec spawn = game.level.spawns[0];
  const float y = spawn.y - (half_h + 1.0f);
  const auto wall = game.level.wall_left_of(spawn.x, y, half_w, half_h);
  // Puts the body's left side 1 px right of the wall found left of spawn 1, at a height just clear
  // of it. With no wall, spawn.x - 288 stands in for the wall.
  return Vec{half_w + (wall.found ? wall.x : spawn.x - NO_WALL_REACH) + 1.0f, y};
}

void on_wall(Game& game) {
  Fighter& a = first(game);
  Fighter& b = second(game);
  const float hw = a.mover.half_w;
  const float hh = a.mover.half_h;
  const Vec spawn = game.level.spawns[0];
  const float y = spawn.y - (144.0f + hh);
  const auto wall = game.level.wall_left_of(spawn.x, y, hw, hh);
  const Vec spot{hw + (wall.found ? wall.x : spawn.x - NO_WALL_REACH) + 1.0f, y};
  a.mover.pos = spot;
  // The second fighter goes 260 px right and 144 px lower, back at spawn height, while the first
  // is placed 144 px higher against the wall.
  b.mover.pos = spot + Vec{260.0f, 144.0f};
  render::fighter_view::forget_motion();
  tick(game);
  // Restores the first fighter after the tick, undoing whatever that tick moved it.
  first(game).mover.pos = spot;
}

void start_spectating(Game& game, std::size_t flat_area) {
  auto& app = game.app;
  app.mode = Mode::LocalParty;
  app.party.entries[0] = Entry{Control::cpu(), CharacterKind::Dusko};
  app.party.entries[1] = Entry{Control::cpu(), CharacterKind::TurboMechaKestri};
  app.party.count = 2;
  // flat_area packs world * 4 + area. 9 splits to world 2, area 1.
  app.area = zorv_core::world::AreaRef{(flat_area / 4) % 4, flat_area % 4};
  game.start_match();
  run_frames(game, SETTLE_AFTER_START);
}

// ---- Stage scenes ----

std::string_view room_text(Room room) { return room == Room::A ? ROOM_A : ROOM_B; }

void stage_on(Game& game, Room room) {
  (void)second(game);
  game.level = zorv_core::level::Level::parse(room_text(room), SIZE);
  const auto& spawns = game.level.spawns;
  // The first fighter starts at spawn 1 facing right, and the second at spawn 2 facing left.
  game.fighters[0] = Fighter(CharacterKind::Dusko, 0, spawns[0].x, spawns[0].y, true, SIZE);
  game.fighters[1] = Fighter(CharacterKind::TurboMechaKestri, 1, spawns[1].x, spawns[1].y, false, SIZE);
  game.casual = true;
  render::fighter_view::forget_motion();
  run_frames(game, 4);
}

// Only the first scene with a matching name plays. On no match the game is left untouched and
// false is returned.
bool act_stage(Game& game, std::string_view name) {
  for (const StageScene& scene : STAGE_SCENES) {
    if (scene.name != name) continue;
    stage_on(game, scene.room);
    scene.play(game);
    return true;
  }
  return false;
}

}  // namespace zorv_vector::scenes
