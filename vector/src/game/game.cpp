/*
 * Builds a Game from an App, with a copy of the built-in levels, two start fighters, seeded
 * generators and reserved buffers. start_match then reloads the level, fighters, stage, pickups,
 * boss, brains and statistics from the app's match setup and snaps the camera. The helpers below
 * answer which fighters are still in (alive, active), whom each fighter faces (nearest_foe) and
 * who controls each seat. flush_events and apply feed rules output into effects, audio, punch,
 * hit-stop and screen shake.
 */
#include "zorv_vector/game.hpp"

#include <bit>
#include <cstdint>
#include <utility>

#include "scalars/math.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/options.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/levels.hpp"

// The Game's construction, the match set-up and the questions about the
// fighters that every step asks.
namespace zorv_vector::game {

namespace {

using zorv_core::flow::Mode;

// The area every Game starts on: "Forest Island".
constexpr zorv_core::world::AreaRef START_AREA{0, 1};
// The fighters of the start level.
constexpr std::array<CharacterKind, 2> START_KINDS{CharacterKind::Dusko, CharacterKind::TurboMechaKestri};

// The levels of the sixteen built-in areas, flat index world x 4 + area.
// They are a pure function of data compiled into the program, so they are
// built once per process (a failed layout reports its error once) and each
// Game takes a copy.
const std::vector<Level>& built_levels() {
  // Function-local statics are initialised once, even across threads. Levels are pushed in WORLDS
  // order, area by area.
  static const std::vector<Level> levels = [] {
    std::vector<Level> out;
    out.reserve(16);
    for (const auto& w : zorv_core::world::WORLDS) {
      for (const auto& def : w.areas) out.push_back(zorv_core::world::build_level(def, TILE));
    }
    return out;
  }();
  return levels;
}

// A computer brain as every match starts it.
Brain fresh_brain(float skill, bool passive) {
  Brain b = Brain::with_skill(skill);
  b.idle = passive;
  return b;
}

// The order of floats from -NaN through -inf, -0, +0 and +inf to +NaN.
std::int32_t total_order_key(float v) {
  // Negative floats have their magnitude bits flipped so that more negative values get smaller
  // signed keys. -1.0 (0xBF800000) becomes 0xC07FFFFF, and -2.0 becomes 0xBFFFFFFF, which is
  // smaller. Non-negative floats keep their bits, which already sort in order, so a positive NaN
  // distance sorts after +inf.
  const auto bits = std::bit_cast<std::int32_t>(v);
  return bits < 0 ? static_cast<std::int32_t>(bits ^ 0x7FFFFFFF) : bits;
}

// No attack, no stun, no grab either way and not on a wall or ceiling.
bool free_to_turn(const Fighter& f) {
  return !f.attack && f.hit_stun <= 0.0f && f.crash <= 0.0f && !f.grab && !f.held &&
         f.mover.state != zorv_core::movement::MoveState::Surface;
}

}  // namespace

Game::Game(App a) : app(std::move(a)) {}

Game Game::with_app(App a) {
  // TILE is written into the app before it moves in.
  a.tile_size = TILE;
  Game g(std::move(a));
  g.levels = built_levels();
  // START_AREA indexes the flat table at world × 4 + area, here 0×4 + 1 = 1.
  g.level = g.levels[START_AREA.world * 4 + START_AREA.area];
  g.spawn_fighters(START_KINDS);
  g.rng = Rng(RNG_SEED);
  g.rng2 = Rng(RNG2_SEED);
  // The starting centre lies midway between fighters 0 and 1, which the two START_KINDS provide.
  g.camera = (g.fighters[0].mover.pos + g.fighters[1].mover.pos) * 0.5f;
  g.zoom = 1.0f;
  g.rush = Rush::begin(0, 1);
  g.computer_brain = fresh_brain(1.0f, false);
  g.spectator_brain = fresh_brain(1.0f, false);
  g.world = START_AREA.world;
  g.area = START_AREA.area;
  // Effects reserve room for twice MAX_EFFECTS.
  g.effects.reserve(2 * effects::MAX_EFFECTS);
  g.events.events.reserve(1024);
  g.projectiles.reserve(64);
  g.clashes.reserve(8);
  g.scratch_.intents.reserve(MAX_FIGHTERS);
  g.scratch_.outcomes.reserve(MAX_FIGHTERS);
  g.scratch_.positions.reserve(MAX_FIGHTERS);
  return g;
}

Game Game::silent() { return with_app(App::silent()); }

Game Game::with_store(zorv_core::save::Store store) {
  return with_app(App(std::move(store), zorv_core::audio::Audio()));
}

App Game::into_app() && { return std::move(app); }

void Game::spawn_fighters(std::span<const CharacterKind> kinds) {
  fighters.clear();
  // Kinds beyond MAX_FIGHTERS are dropped. Fighter i uses the level's spawn i, moved to free
  // footing for its body size.
  const std::size_t n = kinds.size() < MAX_FIGHTERS ? kinds.size() : MAX_FIGHTERS;
  for (std::size_t i = 0; i < n; ++i) {
    const auto body = zorv_core::roster::body(kinds[i], TILE);
    const Vec spawn = level.spawns[i];
    const Vec feet = level.free_feet(spawn.x, spawn.y, body.half_w, body.half_h);
    // Fighter 0 faces right and fighter 1 faces left. Fighters from index 2 face right only when
    // they land in the left half, for example at x 300 in a 2000-wide level.
    const bool right = i == 0 || (i >= 2 && feet.x < level.size.x / 2.0f);
    fighters.emplace_back(kinds[i], i, feet.x, feet.y, right, TILE);
  }
}

void Game::start_match() {
  const auto setup = app.match_setup();

  // The level is swapped only when the area changes. The indices are folded modulo 4 into the
  // 16-level table, while world and area keep the unfolded values.
  if (setup.area.world != world || setup.area.area != area) {
    level = levels[(setup.area.world % 4) * 4 + setup.area.area % 4];
    world = setup.area.world;
    area = setup.area.area;
  }

  spawn_fighters(setup.kinds);
  eliminated = {};
  knocked_out.reset();

  // A kept level still has its stage reset here.
  level.reset_stage();
  level.hazards = setup.hazards;
  level.stage.springs_live = setup.hazards != zorv_core::options::Hazards::Off;
  pickups.rate = setup.pickups;

  snap_camera();

  projectiles.clear();
  clashes.clear();
  pickups.reset();
  effects.clear();

  app.phase = Phase::Intro;
  app.countdown = INTRO_COUNTDOWN;

  punch = 0.0f;
  hit_stop = 0.0f;
  super_cut.reset();

  // A boss fight lengthens the intro countdown by BOSS_INTRO_EXTRA.
  if (app.boss_fight()) {
    boss.emplace();
    app.countdown += BOSS_INTRO_EXTRA;
  } else {
    boss.reset();
  }

  // Starting hp goes to the statistics per seat, and unused seats stay at 0.
  std::array<float, MAX_FIGHTERS> hps{};
  for (std::size_t i = 0; i < fighters.size(); ++i) hps[i] = fighters[i].hp;
  app.reset_stats(hps);

  const float skill = zorv_core::arcade::brain_difficulty(setup.level);
  // The shared computer brain is idle in local party and training modes.
  computer_brain = fresh_brain(skill, app.mode == Mode::LocalParty || app.mode == Mode::Training);
  // Every seat gets a non-idle brain, which brain_of hands to computer seats in local party.
  brains.assign(MAX_FIGHTERS, fresh_brain(skill, false));
  if (app.spectating()) spectator_brain = fresh_brain(skill, false);

  // Sized to the new fighter count, so step code can index these buffers before it fills them.
  scratch_.intents.assign(fighters.size(), Intent{});
  scratch_.outcomes.assign(fighters.size(), {});
}

bool match_phase(Phase p) {
  // Depends on the Phase values from Talk to Continue being contiguous.
  return static_cast<std::uint8_t>(p) >= static_cast<std::uint8_t>(Phase::Talk) &&
         static_cast<std::uint8_t>(p) <= static_cast<std::uint8_t>(Phase::Continue);
}

WorldTheme Game::theme() const {
  if (match_phase(app.phase)) return app.graded_theme_for(world);
  return zorv_core::options::graded(app.save.settings.time_of_day, MENU_THEME);
}

WorldTheme Game::theme_for(std::size_t world_index) const { return app.theme_for(world_index); }

zorv_core::audio::library::MusicTheme Game::music_theme() const {
  return app.music_theme(app.theme_for(world).music_look);
}

// Indices at or past MAX_FIGHTERS count as alive, since eliminated has no slot for them.
bool Game::alive(std::size_t i) const { return i >= MAX_FIGHTERS || !eliminated[i]; }

Active Game::active() const {
  Active out;
  // Stops at MAX_FIGHTERS entries, so index is never written past its end.
  for (std::size_t i = 0; i < fighters.size() && out.count < MAX_FIGHTERS; ++i) {
    if (alive(i)) out.index[out.count++] = i;
  }
  return out;
}

std::size_t Game::nearest_foe(std::size_t i) const {
  std::optional<std::size_t> best;
  std::int32_t best_key = 0;
  for (std::size_t j = 0; j < fighters.size(); ++j) {
    if (j == i || !alive(j)) continue;
    const float d = zorv_core::math::magnitude(fighters[j].mover.pos - fighters[i].mover.pos);
    const std::int32_t key = total_order_key(d);
    // Only a strictly smaller key replaces the best, so ties keep the lower index.
    if (!best || key < best_key) {
      best = j;
      best_key = key;
    }
  }
  if (best) return *best;
  // With no other alive fighter, this returns 1 for fighter 0 and 0 for anyone else. That index
  // may be out or beyond the list, which is why face_each_other checks it.
  return i == 0 ? 1 : 0;
}

void Game::face_each_other() {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (!alive(i) || !free_to_turn(fighters[i])) continue;
    const std::size_t foe = nearest_foe(i);
    if (foe >= fighters.size()) continue;
    fighters[i].facing_right = fighters[i].mover.pos.x <= fighters[foe].mover.pos.x;
  }
}

std::size_t Game::loser() const {
  if (knocked_out && *knocked_out < fighters.size()) return *knocked_out;
  // Falls back to the fighter opposite the winner: winner 0 gives 1, and any other winner gives 0.
  return app.winner == 0 ? 1 : 0;
}

Game::Control Game::control(std::size_t i) const {
  const auto c = app.control_of(i);
  return Control{c.is_cpu(), c.device};
}

bool Game::watching() const {
  const Phase p = app.phase;
  return app.spectating() &&
         (p == Phase::Intro || p == Phase::Fighting || p == Phase::Rush || p == Phase::Knockout);
}

void Game::flush_events() { effects::render_events(events, effects, app.audio); }

void Game::apply(const Impact& impact) {
  punch = scalars::max(punch, impact.punch);
  hit_stop = scalars::max(hit_stop, impact.hit_stop);
  // Punch and hit-stop only rise here. A flash replaces the shake only when it is stronger, with a
  // decay rate of strength over duration, the duration floored at 0.01 s. Strength 0.6 over 0.3 s
  // gives a decay of 2.
  if (impact.flash && impact.flash->strength > app.shake) {
    app.shake = impact.flash->strength;
    app.shake_decay = impact.flash->strength / scalars::max(impact.flash->duration, 0.01f);
  }
}

void Game::track_stats(float dt) {
  std::array<zorv_core::app::Vitals, MAX_FIGHTERS> vitals{};
  const std::size_t n = fighters.size() < MAX_FIGHTERS ? fighters.size() : MAX_FIGHTERS;
  for (std::size_t i = 0; i < n; ++i) {
    const Fighter& f = fighters[i];
    // A fighter counts as free when it is not grabbing, held, stunned or crashing.
    vitals[i] = zorv_core::app::Vitals{f.rival, f.hp, !f.grab && !f.held && f.hit_stun <= 0.0f && f.crash <= 0.0f};
  }
  app.track_stats(dt, std::span<const zorv_core::app::Vitals>(vitals.data(), n));
}

}  // namespace zorv_vector::game
