#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "hullcast/convex.hpp"
#include "zorv_core/fight/ai.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/pickups.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/fight/rush.hpp"
#include "zorv_core/fight/super_cut.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/camera.hpp"
#include "zorv_pixel/effects.hpp"
#include "zorv_pixel/level.hpp"

// The pixel style's match: the fighters and everything that lives in a
// match, advanced one step of 1/60 s at a time over the shared fight rules.
// This module fixes the order in which the pixel style calls those rules and
// what it does with their results (knockouts, eliminations, the rush duel,
// screen shake, hit-stop and flashes, effects and sounds), and keeps the
// per-fighter animation state and health meters that the view draws.
//
// One fight step, in order: super-cut chances; intents; facing; the stage's
// moving elements; each fighter's update with its stomps and broken blocks;
// spikes, springs and kill zones; the boss; melee, grabs, projectiles,
// beam locks, clashes and projectile hits; pickups; knockouts; the rush
// trigger. Then, every step, the events become effects and sounds, the
// effects age, the shake decays, the looks and meters follow the fighters
// and the camera eases towards its target.
namespace zorv_pixel::game {

using Vec = planar::Vector<float>;
using zorv_core::fight::ai::Brain;
using zorv_core::fight::boss::Boss;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::Sink;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::pickups::Pickups;
using zorv_core::fight::projectile::Clash;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::super_cut::SuperCut;
using zorv_core::intent::Input;
using zorv_core::intent::Intent;
using zorv_core::intent::Keys;
using zorv_core::math::Rng;
using zorv_core::roster::CharacterKind;

// One step in seconds.
inline constexpr float STEP = 0.016666668f;
// The level has four spawn points.
inline constexpr std::size_t MAX_FIGHTERS = 4;
inline constexpr std::size_t MAX_EFFECTS = 384;
inline constexpr std::size_t MAX_SOUNDS = 256;
inline constexpr std::uint32_t RNG_SEED = 1592594996;
// Each later round of a series moves the seed on by this step: twice the
// golden-ratio constant 0x9E3779B9, wrapped. Being even, it never lands two
// rounds on seeds that differ only in the lowest bit, which the generator
// forces on; half of it being odd, the first 2^31 rounds all get seeds of
// their own.
inline constexpr std::uint32_t ROUND_SEED_STEP = 0x3C6EF372u;

// The seed of the match generator for round `round` of a series (a party's
// rounds, an arcade run's retries): round 0 keeps RNG_SEED.
constexpr std::uint32_t round_seed(std::uint32_t round) { return RNG_SEED + round * ROUND_SEED_STEP; }

// The computer level of a new match's brains.
inline constexpr std::uint8_t START_DIFFICULTY = 3;

// Who steers a fighter.
namespace pilot {
// The seat whose input steers it.
struct Human {
  std::size_t seat = 0;
  friend bool operator==(const Human&, const Human&) = default;
};
// The fighter's own brain; the word is kept for the caller and never read.
struct Cpu {
  std::uint32_t word = 0;
  friend bool operator==(const Cpu&, const Cpu&) = default;
};
// The practice dummy: an empty intent every step.
struct Dummy {
  friend bool operator==(const Dummy&, const Dummy&) = default;
};
}  // namespace pilot
using Pilot = std::variant<pilot::Human, pilot::Cpu, pilot::Dummy>;

// How the match stands.
namespace outcome {
struct None {
  friend bool operator==(const None&, const None&) = default;
};
struct Rush {
  friend bool operator==(const Rush&, const Rush&) = default;
};
struct Knockout {
  std::size_t winner = 0;
  std::size_t loser = 0;
  friend bool operator==(const Knockout&, const Knockout&) = default;
};
}  // namespace outcome
using MatchOutcome = std::variant<outcome::None, outcome::Rush, outcome::Knockout>;

// The animation state of one fighter that the art reads.
struct Look {
  std::uint64_t pose_ticks = 0;  // steps spent in the current pose
  float run_phase = 0.0f;        // of the run cycle, [0, 1)
  std::uint8_t pose = 0;         // the fighter's pose code
  std::uint8_t pose_detail = 0;  // and its detail

  // The tick the art animates by: for running poses the frame the run
  // phase stands at, in ticks; for every other pose the steps spent in it.
  std::uint64_t art_tick(CharacterKind kind, const art::pose::Pose& pose) const;

  friend bool operator==(const Look&, const Look&) = default;
};

// The health bar of one fighter.
struct Meter {
  float shown = 0.0f;       // the health the bar shows, lagging behind
  float calm = 0.0f;        // seconds since the fighter last lost health
  std::uint32_t chain = 0;  // hits taken in a row
  float last = 0.0f;        // the health at the end of the previous step

  friend bool operator==(const Meter&, const Meter&) = default;
};

// A sound waiting for the shell: positioned (possibly scaled) or centred.
using QueuedSound = std::variant<zorv_core::fight::event::Sound, zorv_core::fight::event::CentredSound>;

using Rush = zorv_core::fight::rush::Rush<MAX_FIGHTERS>;

// The keys of the screenshot's default script at a step: Right always,
// Attack from step 40 to 43 and Jump from step 80 to 91.
Keys scripted_input(std::size_t tick);

struct Game {
  std::optional<SuperCut> super_cut;
  // The fighter the spectator camera follows; set by the shell each step.
  std::optional<std::size_t> focus;
  MatchOutcome outcome;
  level::Level level;
  std::vector<Fighter> fighters;  // at most four, in seat order
  std::vector<Pilot> pilots;
  std::vector<Look> looks;
  std::vector<Projectile> projectiles;
  std::vector<Clash> clashes;
  std::vector<effects::Effect> effects;  // at most MAX_EFFECTS, oldest first
  Pickups pickups;
  std::array<Keys, MAX_FIGHTERS> held_keys{};  // for tick and tick_party only
  std::vector<Meter> meters;
  Sink events;                     // this step's fight events
  std::vector<QueuedSound> sounds;  // at most MAX_SOUNDS, oldest first
  std::vector<Brain> brains;       // one per fighter; used by Cpu pilots
  std::vector<bool> eliminated;    // out of the match for good
  std::optional<Boss> boss;
  // The rush duel: the duellists, their presses and carries, the fighter
  // that wins a tie and the spark timer.
  Rush rush;
  camera::Camera camera;
  Vec shake_offset;         // world units, recomputed every finished step
  std::uint64_t ticks = 0;  // steps taken
  std::size_t world = 0;
  std::optional<ScreenFlash> flash;  // taken and cleared by the shell
  float shake = 0.0f;                // decays by 1 per finished step
  float hitstop = 0.0f;              // seconds
  Rng rng{RNG_SEED};
  float rush_left = 0.0f;  // seconds left in the rush duel
  bool frozen = false;     // this step is a hit-stop step
  bool training = false;   // a practice match

  // ---- Creation ----

  // A match on the level with one fighter per (kind, pilot) pair, in order
  // (only the first four are used: the level has four spawn points).
  static Game party(level::Level level, std::span<const std::pair<CharacterKind, Pilot>> pairs);
  // Two fighters of kind 0: seat 0's, and a practice dummy.
  explicit Game(level::Level level);
  // The match of the training level.
  static std::expected<Game, level::LevelError> demo();
  // Every brain replaced by a fresh one of the computer level's skill.
  Game with_difficulty(std::uint8_t difficulty) &&;
  // The generator started afresh from the seed of round `round` of a series.
  Game with_round(std::uint32_t round) &&;

  Game(Game&&) = default;
  Game& operator=(Game&&) = default;

  // ---- Steps ----

  // One step with the seats' inputs, indexed by seat (the shell hands all
  // five input seats; a player whose seat has no input stands still).
  void step(std::span<const Input> inputs);
  // One step of the intro: idle fighters face their foes.
  void step_intro();
  // Tool steps from key states: seat 0's keys (tick) or the first seats'
  // (tick_party), the previous state from held_keys.
  void tick(const Keys& keys);
  void tick_party(std::span<const Keys> keys);
  // n tool steps in which seat 0 holds scripted_input(i) at step i.
  void run_script(std::size_t n);

  // ---- Queries ----

  // The nearest fighter other than i that is still in (the lower index on
  // a tie); with none, (i + 1) mod the number of fighters, and i itself in
  // a match without fighters.
  std::size_t foe_of(std::size_t i) const;
  // 1 while a super cut runs, else the fighters' largest heat; 0 without
  // fighters. The music's intensity.
  float heat() const;
  bool is_eliminated(std::size_t i) const { return i >= eliminated.size() || eliminated[i]; }
  // Health left and not eliminated.
  bool standing(std::size_t i) const { return !is_eliminated(i) && fighters[i].hp > 0.0f; }

  // ---- The steps named by the rules ----

  void start_knockout(std::size_t winner, std::size_t loser);
  // This step's events become effects and queued sounds; the newest
  // MAX_EFFECTS and MAX_SOUNDS stay.
  void flush_events();
  // Effects, shake, looks, meters and camera after every step.
  void finish_step();

  // ---- Camera ----

  camera::Subject camera_subject(const Fighter& fighter) const;
  // Builds the match's camera scene and runs `op` on it; false (and `op`
  // not run) when the match has no fighters.
  template <typename Op>
  bool with_camera_scene(Op&& op) const {
    std::array<camera::Subject, MAX_FIGHTERS> storage{};
    const std::optional<camera::CameraScene> scene = camera_scene(storage);
    if (!scene) return false;
    op(*scene);
    return true;
  }
  void update_camera();
  void snap_camera();
  std::optional<camera::Target> camera_target() const;

 private:
  struct Bare {};
  // The level moved in; everything else empty.
  Game(Bare, level::Level level);

  std::optional<camera::CameraScene> camera_scene(std::array<camera::Subject, MAX_FIGHTERS>& storage) const;

  // Raises shake and hit-stop to a rule's report and takes a stronger flash.
  void merge(const Feedback& feedback);
  bool boss_busy() const;
  void run_super_cut();
  void fight_tick(std::span<const Input> inputs);
  bool super_cut_chances(std::span<const Input> inputs);
  bool try_super_cut(std::size_t i);
  void take_intents(std::span<const Input> inputs);
  void face_foes(bool by_pilot);
  void fighter_steps();
  void break_blocks(std::size_t k, const zorv_core::fight::fighter::Impact& impact);
  void hazards();
  void run_boss();
  void run_combat();
  void run_pickups();
  bool knockouts();
  void start_rush(std::size_t rusher);
  void rush_step(std::span<const Input> inputs);
  void knockout_step();
  void age_looks();
  void follow_meters();
  void push(const zorv_core::fight::event::Cue& cue) { events.cue(cue); }

  // Per-step lists kept between steps so that a warmed-up match allocates
  // nothing.
  struct Scratch {
    std::vector<Intent> intents;
    std::vector<zorv_core::fight::fighter::Outcome> outcomes;
    std::vector<Vec> positions;
    std::array<bool, MAX_FIGHTERS> alive{};
    hullcast::Convex shot_shape;
    std::array<Input, MAX_FIGHTERS> inputs{};
    // The fighter whose hit this tick may start a rush.
    std::optional<std::size_t> rush_from;
  };
  Scratch scratch_;
};

}  // namespace zorv_pixel::game
