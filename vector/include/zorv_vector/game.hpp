#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hullcast/convex.hpp"
#include "planar/vector.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/audio/library.hpp"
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
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/save.hpp"
#include "zorv_core/world/theme.hpp"
#include "zorv_vector/effects.hpp"
#include "zorv_vector/ui/text.hpp"

// The vector style's front-end: the whole App, moved in by value, and the
// match the vector style runs on the shared fight rules — fighters,
// projectiles, clashes, pickups, the level, the computer brains and the boss
// — with the camera, the effect list, the super cut and the rush.
//
// The window host steps it once per fixed step (`tick`), the frame drawing
// reads it, and the App leaves it again through `into_app` when the player
// swaps styles. Everything runs on the main thread; `tick` is the only
// writer of the match state.
namespace zorv_vector::game {

using Vec = planar::Vector<float>;
using zorv_core::app::App;
using zorv_core::fight::ai::Brain;
using zorv_core::fight::boss::Boss;
using zorv_core::fight::event::Sink;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::pickups::Pickups;
using zorv_core::fight::projectile::Clash;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::super_cut::SuperCut;
using zorv_core::flow::Phase;
using zorv_core::intent::Intent;
using zorv_core::intent::MenuInput;
using zorv_core::level::Level;
using zorv_core::math::Rng;
using zorv_core::roster::CharacterKind;
using zorv_core::world::theme::WorldTheme;
using Rush = zorv_core::fight::rush::Rush<4>;
// The screen feel a rules call reports: rush trigger, flash, punch, hit-stop.
using Impact = zorv_core::fight::combat::Feedback;

// A match has at most four fighters: the level's spawn points and the
// eliminated flags cover four.
inline constexpr std::size_t MAX_FIGHTERS = 4;
// The vector style's tile and fighter size in world pixels.
inline constexpr float TILE = 48.0f;

inline constexpr std::uint32_t RNG_SEED = 1592594996;
inline constexpr std::uint32_t RNG2_SEED = 202374881;

// The watch speeds of a party of computers, by the App's speed index.
inline constexpr std::array<float, 4> WATCH_SPEEDS{0.5f, 1.0f, 2.0f, 4.0f};

// Seconds of the timed match phases.
inline constexpr float INTRO_COUNTDOWN = 1.4f;
inline constexpr float BOSS_INTRO_EXTRA = 1.8f;
inline constexpr float RUSH_COUNTDOWN = 2.0f;
inline constexpr float KNOCKOUT_COUNTDOWN = 3.2f;

// Camera punch lost per second.
inline constexpr float PUNCH_DECAY = 60.0f;

// Sounds the front-end plays itself, at the centre.
inline constexpr std::uint8_t SOUND_SUPER_STAGE = 28;
inline constexpr std::uint8_t SOUND_KNOCKOUT = 34;

// The colours of menus and other screens outside a match.
inline constexpr WorldTheme MENU_THEME{
    0, 0, 0, 0, {70, 50, 40}, {92, 66, 50}, {96, 168, 72}, {200, 170, 110}, {255, 216, 96}};

// The phases that show the match world: Talk to Continue.
bool match_phase(Phase phase);

// What the camera wants to show.
struct CameraTarget {
  Vec centre;
  float zoom = 1.0f;

  friend bool operator==(const CameraTarget&, const CameraTarget&) = default;
};

// The alive fighters' indexes, in order.
struct Active {
  std::array<std::size_t, MAX_FIGHTERS> index{};
  std::size_t count = 0;

  const std::size_t* begin() const { return index.data(); }
  const std::size_t* end() const { return index.data() + count; }
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
};

struct Game {
  // ---- The application ----
  App app;

  // ---- The match ----
  std::optional<SuperCut> super_cut;  // running while present
  // The fighter knocked out last; cleared by start_match.
  std::optional<std::size_t> knocked_out;
  std::vector<Fighter> fighters;  // in seat order, at most four
  std::vector<Projectile> projectiles;
  std::vector<Clash> clashes;
  std::vector<effects::Effect> effects;
  // The event list handed to the rules; drained after every rules call.
  Sink events;
  Pickups pickups;
  Level level;  // the current area's, at tile size 48
  // Every built-in area's level, flat index world x 4 + area; built once.
  std::vector<Level> levels;
  // One brain per seat in the Local Party mode (four), empty before the
  // first match.
  std::vector<Brain> brains;
  // The arcade boss: absent outside a boss fight, `down` once defeated.
  std::optional<Boss> boss;
  Rush rush;
  std::size_t world = 0;  // of the built level
  std::size_t area = 1;
  std::array<bool, MAX_FIGHTERS> eliminated{};  // out of a Local Party match
  // Set by the capture tools to keep a staged moment as it was staged:
  // computer fighters start no super cuts and the boss does not act.
  bool casual = false;
  Brain computer_brain;   // every computer outside the Local Party mode
  Brain spectator_brain;  // fighter 0 while only computers play

  // ---- Camera and screen feel ----
  Vec camera;  // centre, world pixels
  float zoom = 1.0f;
  Vec camera_velocity;
  float zoom_velocity = 0.0f;
  float punch = 0.0f;  // shake strength, decays PUNCH_DECAY per second
  Vec shake_offset;    // this step's shake, world pixels
  float hit_stop = 0.0f;  // seconds the match step stands still
  float clock = 0.0f;     // seconds of steps run; drives the drawing's animation

  // ---- Generators ----
  // Super chances, computer intents, debris, blocks, boss, pickups, the
  // super's blast, rush sparks and shake.
  Rng rng{RNG_SEED};
  // Only the spectator brain's fighter 0.
  Rng rng2{RNG2_SEED};

  float watch_fraction = 0.0f;  // the carried fraction of a watch step, [0, 1)
  // The interface fonts once loaded by the first frame; never released.
  std::optional<ui::text::Fonts> fonts;
  bool fonts_failed = false;    // the interface fonts failed to load once

  // ---- Construction ----

  // The vector front-end around an App: tile size 48, the start level
  // "Forest Island" with Dusko and Turbo Mecha Kestri on it, and the levels
  // of all sixteen areas.
  static Game with_app(App app);
  // Around an App that reads and writes no file and opens no sound output.
  static Game silent();
  // Around a new App on that store with the real audio.
  static Game with_store(zorv_core::save::Store store);

  Game(Game&&) = default;
  Game& operator=(Game&&) = default;

  // Gives the App back; the match state goes with the Game.
  App into_app() &&;

  // ---- Match set-up ----

  // The next match of the App's set-up: its level (rebuilt only for another
  // area), fighters on their spawn points, stage and pickups reset, camera
  // snapped, the intro countdown, the boss, statistics and brains.
  void start_match();
  // Fighters of the kinds in seat order on the level's spawn points (at
  // most four).
  void spawn_fighters(std::span<const CharacterKind> kinds);

  // ---- Looks ----

  // The colours the drawing uses: the area's, graded, in the match phases;
  // the menu theme graded by the time of day elsewhere.
  WorldTheme theme() const;
  WorldTheme theme_for(std::size_t world_index) const;
  // The App's music for the built world's look.
  zorv_core::audio::library::MusicTheme music_theme() const;

  // ---- Fighters ----

  // Alive unless among the first four with the eliminated flag set.
  bool alive(std::size_t i) const;
  Active active() const;
  // The nearest alive fighter other than i (the first of equals); with
  // none, 1 for fighter 0 and 0 for the others.
  std::size_t nearest_foe(std::size_t i) const;
  // Every alive fighter that is free to turn faces its nearest foe.
  void face_each_other();
  // The fighter knocked out last, or the one that did not win.
  std::size_t loser() const;

  // ---- Camera ----

  CameraTarget camera_target() const;
  // Centre and zoom at the target at once, the springs at rest; then the
  // lead kept in view.
  void snap_camera();
  // One step of the centre and zoom springs towards the target; then the
  // lead kept in view.
  void update_camera(float dt);
  // The fighter the camera never loses: the one the watch camera follows,
  // else the first player still standing, else the first fighter still
  // standing, else the first still in; none without fighters.
  std::optional<std::size_t> camera_lead() const;
  // The springs trail a fast target (a fall from a platform) by more than
  // half a view: when the lead's body is not wholly inside the view, the
  // centre moves just far enough to show it, never past the level's
  // limits. Zoom and velocities stay.
  void keep_lead_in_view();
  // The position of the fighter the watch camera follows, if any.
  std::optional<Vec> spectator_focus() const;
  // The zoom the fighters' bodies and running speeds ask for at least.
  float run_zoom_floor() const;
  // 1 at running speed or below, falling towards 0 with excess speed.
  float speed_zoom_out() const;

  // ---- Super cut and rush ----

  // Starts fighter i's super cut on its nearest foe when it is ready.
  bool try_super_cut(std::size_t i);
  // Advances a running cut (its blast at the end); true when one ran.
  bool update_super_cut(float dt);
  // Starts a rush of fighter i on its nearest foe.
  void start_rush(std::size_t i);

  // ---- The step ----

  // One fixed step of dt seconds (several sub-steps when a party of
  // computers is watched fast, none every other step at half speed).
  void tick(float dt);
  // The shell's update: one tick.
  void update(float dt) { tick(dt); }
  // True while only computers play a match phase.
  bool watching() const;

  // The App's fade; a switch into Talk or Intro sets the match up.
  void update_transition(float dt);
  // The menu logic of the phase shown (fighters turned to each other in
  // Talk; the practice's cues drained into effects).
  void update_screen(const MenuInput& menu);
  // The match step of Fighting with this sub-step's menu input and player
  // intent.
  void update_fighting(float dt, const MenuInput& menu, const Intent& player);
  void intro_step(float dt);
  void rush_step(float dt, const Intent& player);
  void knockout_step(float dt, const Intent& player);
  // Clears the match's leftovers, then the App chooses what follows.
  void finish_knockout();
  // Hands each fighter's vitals to the App's statistics.
  void track_stats(float dt);
  // Turns the pending events into effects and sounds.
  void flush_events();
  // Punch and hit-stop by maximum; a brighter flash replaces the App's.
  void apply(const Impact& impact);

 private:
  explicit Game(App app);

  struct Control {
    bool computer = false;
    std::size_t seat = 0;  // the input seat of a player
  };
  Control control(std::size_t i) const;
  // The brain and generator of a computer fighter, or none where the
  // computer brain must stand still (a boss at work).
  Brain& brain_of(std::size_t i, Rng*& generator);
  bool boss_at_work() const;
  void age_boss_talk(float dt);
  bool super_cut_chances();
  void take_intents(float dt, const Intent& player);
  void turn_fighters();
  void fighter_steps(float dt);
  void contacts();
  void hazards();
  void knock_burst(std::size_t i, float parameter);
  bool knockouts();
  void sub_step(float dt, bool first);
  void frame_timers(float dt);
  void phase_step(float dt, const MenuInput& menu, const Intent& player);
  void shake(float dt);
  void end_sub_step();

  // Per-step lists kept between steps so that a warmed-up match allocates
  // nothing.
  struct Scratch {
    std::vector<Intent> intents;
    std::vector<zorv_core::fight::fighter::Outcome> outcomes;
    std::array<bool, MAX_FIGHTERS> may_collect{};
    std::vector<Vec> positions;
    hullcast::Convex shot_shape;
  };
  Scratch scratch_;
};

}  // namespace zorv_vector::game
