/*
 * Builds the match, feeds it keys from tools, answers foe and heat queries, and does the upkeep at
 * the end of every step. party fills parallel vectors of fighters, looks, meters, brains, pilots
 * and eliminated flags, all indexed by fighter. The builders with_difficulty and with_round work
 * on an rvalue Game and return it moved. finish_step turns queued events into effects and sounds,
 * ages effects, decays shake, ages looks unless frozen, eases the health meters and steps the
 * camera, in that order.
 */
#include "zorv_pixel/game.hpp"

#include <algorithm>
#include <cmath>

#include "scalars/math.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_pixel/art/run.hpp"

namespace zorv_pixel::game {

namespace {

using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::Cue;
using zorv_core::fight::event::Sound;

// The practice dummy recovers half its full health per second once it has
// been left alone this long, and some energy with it.
constexpr float DUMMY_CALM = 1.5f;
// Added on each follow_meters call while the dummy recovers, up to 100.
constexpr float DUMMY_ENERGY = 0.8333334f;
// The bar's lag: it starts to fall after this calm, at 0.6 of the full
// health per second.
constexpr float BAR_CALM = 0.5f;

// Running and wall running share the look's run phase instead of pose ticks.
bool is_run(const art::pose::Pose& pose) {
  return pose.kind() == art::pose::PoseKind::Run || pose.kind() == art::pose::PoseKind::WallRun;
}

// Poses whose animation starts again when their detail changes: a rise
// (its rising kind), a wall slide, an attack (its kind) and a crash.
bool restarts_with_detail(std::uint8_t code) { return code == 3 || code == 6 || code == 10 || code == 17; }

// Hit-stun, the second stun or held: hits taken now count as one chain.
bool reeling(const Fighter& f) { return f.hit_stun > 0.0f || f.crash > 0.0f || f.held.has_value(); }

// Full health comes from the character's roster row, not from the fighter itself.
float full_health(const Fighter& f) { return zorv_core::roster::row(f.kind).hp; }

// Keeps the newest `most` entries of a list, in order.
template <typename T>
void keep_newest(std::vector<T>& list, std::size_t most) {
  // For example, 10 entries with most 8 erases the first 2.
  if (list.size() > most) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(most));
}

}  // namespace

// ---- Looks ----

std::uint64_t Look::art_tick(CharacterKind kind, const art::pose::Pose& pose) const {
  // Other poses animate by how many ticks they have lasted; run poses follow the run cycle's
  // phase.
  if (!is_run(pose)) return pose_ticks;
  return art::run::RunCycle{run_phase}.tick(kind, pose).first;
}

// ---- Creation ----

Game::Game(Bare, level::Level built) : level(std::move(built)) {}

Game Game::party(level::Level built, std::span<const std::pair<CharacterKind, Pilot>> pairs) {
  Game g(Bare{}, std::move(built));
  zorv_core::level::Level& core = g.level.core_level_mut();
  // The stage is reset before any spawn point is chosen.
  core.reset_stage();
  const float size = core.tile_size;
  // Pairs beyond MAX_FIGHTERS are ignored.
  const std::size_t n = std::min(pairs.size(), MAX_FIGHTERS);
  // Every fighter gets the same brain at START_DIFFICULTY; with_difficulty can replace all of them
  // later.
  const Brain brain = Brain::with_skill(zorv_core::arcade::brain_difficulty(START_DIFFICULTY));
  for (std::size_t i = 0; i < n; ++i) {
    const CharacterKind kind = pairs[i].first;
    const auto body = zorv_core::roster::body(kind, size);
    const Vec spawn = g.level.spawn(i);
    const Vec feet = core.free_feet(spawn.x, spawn.y, body.half_w, body.half_h);
    // A fighter spawned left of the level's middle starts facing right.
    Fighter& f = g.fighters.emplace_back(kind, i, feet.x, feet.y, feet.x < core.size.x / 2.0f, size);
    const auto [code, detail] = f.pose();
    g.looks.push_back(Look{0, 0.0f, code, detail});
    // The meter starts with both its last and shown values at the starting health.
    g.meters.push_back(Meter{f.hp, 0.0f, 0, f.hp});
    g.brains.push_back(brain);
    g.pilots.push_back(pairs[i].second);
  }
  g.eliminated.assign(n, false);

  g.scratch_.intents.assign(n, Intent{});
  g.scratch_.outcomes.assign(n, {});
  g.scratch_.positions.reserve(MAX_FIGHTERS);
  // Headroom past the caps is reserved because flush_events trims a list only after appending a
  // whole step's events to it.
  g.effects.reserve(MAX_EFFECTS + 128);
  g.sounds.reserve(MAX_SOUNDS + 64);
  g.events.events.reserve(512);
  g.projectiles.reserve(64);
  g.clashes.reserve(8);
  g.pickups.items.reserve(32);
  g.snap_camera();
  return g;
}

// By default, two Dusko fighters play: a human on seat 0 and a dummy.
Game::Game(level::Level built) : Game(party(std::move(built), std::array<std::pair<CharacterKind, Pilot>, 2>{{
                                                                   {CharacterKind::Dusko, pilot::Human{0}},
                                                                   {CharacterKind::Dusko, pilot::Dummy{}},
                                                               }})) {}

std::expected<Game, level::LevelError> Game::demo() {
  auto built = level::Level::demo();
  if (!built) return std::unexpected(built.error());
  return Game(std::move(*built));
}

Game Game::with_difficulty(std::uint8_t difficulty) && {
  const Brain brain = Brain::with_skill(zorv_core::arcade::brain_difficulty(difficulty));
  std::fill(brains.begin(), brains.end(), brain);
  return std::move(*this);
}

Game Game::with_round(std::uint32_t round) && {
  // Reseeding from the round number lets each round draw its own sequence.
  rng = Rng(round_seed(round));
  return std::move(*this);
}

// ---- Tool steps ----

void Game::tick(const Keys& keys) { tick_party(std::span<const Keys>(&keys, 1)); }

void Game::tick_party(std::span<const Keys> keys) {
  const std::size_t given = std::min(keys.size(), MAX_FIGHTERS);
  for (std::size_t seat = 0; seat < MAX_FIGHTERS; ++seat) {
    // Each seat's Input holds this tick's keys and the keys that seat held on the previous tick.
    // Seats beyond those given get an empty Input, and their stored keys are cleared.
    Input& in = scratch_.inputs[seat];
    in = Input{};
    if (seat < given) {
      in.held = keys[seat];
      in.previous = held_keys[seat];
    }
    held_keys[seat] = seat < given ? keys[seat] : Keys{};
  }
  step(scratch_.inputs);
}

// ---- Queries ----

std::size_t Game::foe_of(std::size_t i) const {
  // Returns the nearest other fighter that is not eliminated; strict < keeps the lower index on a
  // tie. When there is none, it returns the next index, wrapping: n 2, i 1 gives 0. An empty
  // roster returns i unchanged.
  const std::size_t n = fighters.size();
  if (n == 0) return i;
  std::optional<std::size_t> best;
  float best_distance = 0.0f;
  for (std::size_t j = 0; j < n; ++j) {
    if (j == i || is_eliminated(j)) continue;
    const Vec d = fighters[j].mover.pos - fighters[i % n].mover.pos;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (!best || distance < best_distance) {
      best = j;
      best_distance = distance;
    }
  }
  return best ? *best : (i + 1) % n;
}

float Game::heat() const {
  // A running cut reports full heat.
  if (super_cut) return 1.0f;
  float h = 0.0f;
  for (const Fighter& f : fighters) h = scalars::max(h, f.heat);
  return h;
}

// ---- Events ----

void Game::flush_events() {
  for (const auto& e : events.events) {
    if (const auto* cue = std::get_if<Cue>(&e)) {
      effects.push_back(effects::Effect::from(*cue));
    } else if (const auto* sound = std::get_if<Sound>(&e)) {
      sounds.emplace_back(*sound);
    } else {
      // Centred sounds share the sounds list with plain ones.
      sounds.emplace_back(std::get<CentredSound>(e));
    }
  }
  // Events are cleared once handled, and only the newest effects and sounds are kept.
  events.clear();
  keep_newest(effects, MAX_EFFECTS);
  keep_newest(sounds, MAX_SOUNDS);
}

// Shake and hitstop take the larger value and never add up; a flash is replaced only by a strictly
// stronger one.
void Game::merge(const Feedback& feedback) {
  shake = scalars::max(shake, feedback.punch);
  hitstop = scalars::max(hitstop, feedback.hit_stop);
  if (feedback.flash && (!flash || feedback.flash->strength > flash->strength)) flash = feedback.flash;
}

void Game::start_knockout(std::size_t winner, std::size_t loser) {
  outcome = outcome::Knockout{winner, loser};
  // step counts this hitstop down before knockout_step starts running.
  hitstop = 0.3f;
  shake = scalars::max(shake, 16.0f);
  push(zorv_core::fight::event::cue::Burst{{255, 220, 140, 255}, 2.5f, fighters[loser].mover.pos});
  events.event(CentredSound{34});
}

// ---- The end of every step ----

void Game::finish_step() {
  flush_events();

  for (effects::Effect& e : effects) e.update(STEP);
  std::erase_if(effects, [](const effects::Effect& e) { return !e.alive(); });

  // Shake decays by 1 per step. The offset on each axis is random within ±shake/48, so shake 12
  // gives up to ±0.25.
  shake = scalars::max(shake - 1.0f, 0.0f);
  if (shake > 0.1f) {
    const float r1 = rng.unit();
    const float r2 = rng.unit();
    shake_offset = Vec{shake * (2.0f * r1 - 1.0f) / 48.0f, shake * (2.0f * r2 - 1.0f) / 48.0f};
  } else {
    shake_offset = Vec{};
  }

  if (!frozen) age_looks();
  follow_meters();
  update_camera();
}

void Game::age_looks() {
  for (std::size_t i = 0; i < looks.size() && i < fighters.size(); ++i) {
    Look& look = looks[i];
    const Fighter& f = fighters[i];
    const auto [code, detail] = f.pose();
    // The tick count carries on only while the pose code stays the same and, for poses that
    // restart with their detail, the detail stays the same too; otherwise it restarts at 0.
    const bool counts_on = code == look.pose && (!restarts_with_detail(code) || detail == look.pose_detail);
    look.pose_ticks = counts_on ? look.pose_ticks + 1 : 0;
    look.pose = code;
    look.pose_detail = detail;

    const art::pose::Pose pose = art::pose::Pose::of(f);
    if (is_run(pose)) {
      // The run phase advances only during run poses and is kept as it was in between.
      art::run::RunCycle cycle{look.run_phase};
      cycle.advance_fighter(f, pose, STEP);
      look.run_phase = cycle.phase;
    }
  }
}

void Game::follow_meters() {
  for (std::size_t i = 0; i < meters.size() && i < fighters.size(); ++i) {
    Meter& m = meters[i];
    Fighter& f = fighters[i];
    const float full = full_health(f);
    // A drop of more than 0.01 counts as a hit: calm restarts, and the chain grows if the fighter
    // was already reeling or starts again at 1.
    if (f.hp < m.last - 0.01f) {
      m.calm = 0.0f;
      m.chain = reeling(f) ? m.chain + 1 : 1;
    } else {
      if (!frozen) m.calm += STEP;
      if (!reeling(f)) m.chain = 0;
    }
    const bool dummy = i < pilots.size() && std::holds_alternative<pilot::Dummy>(pilots[i]);
    // The dummy heals only in training, with no outcome pending, while it is still alive and after
    // more than 1.5 calm; it gains half its full health over 60 steps.
    if (training && dummy && std::holds_alternative<outcome::None>(outcome) && f.hp > 0.0f && m.calm > DUMMY_CALM) {
      f.hp = scalars::min(f.hp + full * 0.5f / 60.0f, full);
      f.energy = scalars::min(f.energy + DUMMY_ENERGY, 100.0f);
    }
    m.last = f.hp;
    // The shown bar jumps up at once but falls behind. After BAR_CALM it drops 0.6·full/60 per
    // step until it meets hp, which is 1 per step when full is 100.
    if (f.hp >= m.shown) {
      m.shown = f.hp;
    } else if (m.calm > BAR_CALM) {
      m.shown = scalars::max(m.shown - 0.6f * full / 60.0f, f.hp);
    }
  }
}

// ---- Camera ----

camera::Subject Game::camera_subject(const Fighter& f) const {
  const auto stats = f.movement();
  return camera::Subject{f.mover.pos, f.mover.vel, Vec{f.mover.half_w, f.mover.half_h}, stats.run, stats.top};
}

// The subjects are the standing fighters; the lead is the first human among them, or else the
// first subject. If nobody is standing, every fighter becomes a subject. The mode ranks super cut,
// then rush, then knockout, and a focus is used only while that fighter is standing.
std::optional<camera::CameraScene> Game::camera_scene(std::array<camera::Subject, MAX_FIGHTERS>& storage) const {
  const std::size_t n = std::min(fighters.size(), MAX_FIGHTERS);
  std::size_t count = 0;
  std::optional<std::size_t> lead;  // among the subjects
  for (std::size_t i = 0; i < n; ++i) {
    if (!standing(i)) continue;
    if (!lead && std::holds_alternative<pilot::Human>(pilots[i])) lead = count;
    storage[count++] = camera_subject(fighters[i]);
  }
  if (count == 0) {
    for (std::size_t i = 0; i < n; ++i) storage[count++] = camera_subject(fighters[i]);
  }
  if (count == 0) return std::nullopt;

  camera::CameraScene scene;
  scene.lead = storage[lead.value_or(0)];
  scene.subjects = std::span<const camera::Subject>(storage.data(), count);
  scene.level_size = Vec{static_cast<float>(level.width()), static_cast<float>(level.height())};
  if (focus && *focus < fighters.size() && standing(*focus)) {
    scene.has_focus = true;
    scene.focus_point = fighters[*focus].mover.pos;
    scene.focus_half_size = Vec{fighters[*focus].mover.half_w, fighters[*focus].mover.half_h};
  }
  if (super_cut) {
    scene.mode = camera::Mode::SuperCut;
  } else if (std::holds_alternative<outcome::Rush>(outcome)) {
    scene.mode = camera::Mode::Rush;
  } else if (const auto* ko = std::get_if<outcome::Knockout>(&outcome)) {
    scene.mode = camera::Mode::Knockout;
    scene.knockout_point = fighters[ko->loser].mover.pos;
  }
  return scene;
}

void Game::update_camera() {
  with_camera_scene([this](const camera::CameraScene& s) { camera.step(s, STEP); });
}

void Game::snap_camera() {
  with_camera_scene([this](const camera::CameraScene& s) { camera.snap(s); });
}

std::optional<camera::Target> Game::camera_target() const {
  std::optional<camera::Target> t;
  with_camera_scene([&t](const camera::CameraScene& s) { t = camera::target(s); });
  return t;
}

}  // namespace zorv_pixel::game
