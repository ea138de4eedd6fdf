#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "control_scheme/key.hpp"
#include "zorv_core/app/screens.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/input.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/layout.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_core/options.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_core/save.hpp"
#include "zorv_core/spectate.hpp"
#include "zorv_core/style.hpp"
#include "zorv_core/tutorial/practice.hpp"
#include "zorv_core/world.hpp"
#include "zorv_core/world/theme.hpp"

// The whole game state around the fights: the screen shown and the fade
// between screens, the menu cursors, the choices for the next match, the
// local party and the arcade run, the match statistics, the input devices
// with the five input seats, the game's audio front, and the settings and
// progress with where they are kept.
//
// Both front-ends own exactly one App and move it whole between them. Each
// fixed step they call into it in a fixed order; between steps the window
// layer hands it key events (`handle_key`) and focus loss (`release_keys`).
// The App draws nothing and makes sound only through its Audio.
namespace zorv_core::app {

using flow::Mode;
using flow::Phase;
using flow::Trigger;
using roster::CharacterKind;
using screens::MatchSetup;
using screens::Vitals;

inline constexpr float STEP = 0.016666668f;         // one fixed step, seconds
inline constexpr float COUNTDOWN = 1.4f;             // seconds, at the start of Talk and Intro
inline constexpr float FLASH_DECAY = 2.0f;           // flash level per second
inline constexpr float LISTENER_RANGE = 900.0f;      // world units from the centre to one side
inline constexpr std::size_t STAT_SLOTS = 4;

// Screen sounds, played at pan 0 and volume 1.
inline constexpr std::uint8_t SOUND_CLASH_START = 13;
inline constexpr std::uint8_t SOUND_CLASH_END = 14;
inline constexpr std::uint8_t SOUND_MOVE = 38;
inline constexpr std::uint8_t SOUND_CONFIRM = 39;
inline constexpr std::uint8_t SOUND_BACK = 40;  // also pausing
inline constexpr std::uint8_t SOUND_CHANGE = 41;
inline constexpr std::uint8_t SOUND_PRESS = 42;
inline constexpr std::uint8_t SOUND_TALK_BLIP = 43;
inline constexpr std::uint8_t SOUND_GAG_FIRST = 44;
inline constexpr std::uint8_t SOUND_GAG_BEAT = 45;
inline constexpr std::uint8_t SOUND_INTRO_READY = 47;
inline constexpr std::uint8_t SOUND_INTRO_GO = 48;

// What `App::go` asks its caller to play: GO_CONFIRM a confirm with press,
// GO_BACK the back sound.
inline constexpr std::uint8_t GO_CONFIRM = 1;
inline constexpr std::uint8_t GO_BACK = 2;

// The tutorial menu's rows: resume, restart the lesson, change fighter,
// quit to title.
inline constexpr std::size_t TUTORIAL_MENU_ROWS = 4;

// The rows of the menu screens.
inline constexpr std::size_t TITLE_ROWS = 7;       // Arcade, Versus, Training, How to Play, Settings, Credits, Quit
inline constexpr std::size_t SETTINGS_ROWS = 15;   // fourteen settings, then the back row
using layout::SETTINGS_WINDOW;                    // settings rows shown at once
inline constexpr std::size_t PAUSED_ROWS = 3;      // resume, restart, quit to title
inline constexpr std::size_t RESULTS_ROWS = 2;     // continue, quit to title
inline constexpr std::size_t VERDICT_ROWS = 3;     // rematch, back to the lobby, quit to title
inline constexpr std::size_t CONTINUE_ROWS = 2;    // retry, quit to title
inline constexpr std::size_t WORLD_ROWS = 4;       // one card per world

// The settings screen's rows, in order.
enum class SettingsRow : std::uint8_t {
  MasterVolume,
  Music,
  Effects,
  Fullscreen,
  Difficulty,
  Controls,  // shown only
  ShowIntro,
  Landscape,
  TileStyle,
  TimeOfDay,
  Weather,
  Hazards,
  Pickups,
  Graphics,
  Back,
};

// The settings rows' names as the screens show them.
inline constexpr std::array<std::string_view, SETTINGS_ROWS - 1> SETTINGS_LABELS{
    "Master volume", "Music",      "Effects",     "Fullscreen", "Difficulty", "Controls", "Show intro",
    "Landscape",     "Tile style", "Time of day", "Weather",    "Hazards",    "Pickups",  "Graphics",
};

// What the settings screens show on the controls row for the name of the
// control layout: "Keyboard + Pad (default)".
std::string controls_text(std::string_view bindings);

// The character screen: menu row 0 is the 2 x 4 fighter grid (a tile is a
// fighter kind's number), row 1 the difficulty (only in the Arcade, Versus
// CPU and Local Party modes), row 2 the start button.
inline constexpr std::size_t GRID_ROW = 0;
using layout::DIFFICULTY_ROW;
using layout::START_ROW;
inline constexpr std::size_t GRID_COLUMNS = 4;
inline constexpr std::size_t GRID_TILES = 8;

// Seconds the ending and the credits stay before moving on by themselves.
inline constexpr float ENDING_LENGTH = 12.0f;
inline constexpr float CREDITS_LENGTH = 24.0f;

// What a front-end hands the App at the end of every step for the music and
// the sounds that follow the fight.
struct SoundView {
  std::size_t clashes = 0;   // running clashes and beam locks
  float intensity = 0.0f;    // the front-end's measure of the fight, 0..1
  float listener_x = 0.0f;   // the camera's x, for positioned sounds
  std::uint8_t look = 0;     // the area's music look: 0 forest, 1 tower, 2 dunes, 3 forge
};

// What the audio drive remembers of the previous step.
struct Heard {
  std::size_t revealed = 0;  // characters of the talk line shown
  std::size_t clashes = 0;
  float phase_time = 0.0f;
  float countdown = 0.0f;
  std::optional<Phase> phase;  // none before the first step
};

// What `begin_frame` tells the front-end.
struct FrameStart {
  // No match step is due in this step (a menu ran, a fade runs, or the
  // match was paused).
  bool no_match_step = false;
  // Talk or Intro in the step in which a fade switched to it: the
  // front-end sets up the match of the chosen area now.
  std::optional<Phase> set_up;
};

// The fighter control of one seat's key state: held for the axis and the
// holds, held-and-not-previous for the presses.
intent::Intent intent_of(const intent::Input& input);
// The two presses of a player's seat beside its intent, read alike by the
// match steps of both styles: a try at the super cut (Special and Attack
// held, Attack not held the step before), and a press in the rush duel
// (Attack or Jump pressed: the intent's any_strike).
bool tries_super_cut(const intent::Input& input);
bool rush_press(const intent::Input& input);

struct App {
  // ---- Screen state ----
  Phase phase = Phase::Boot;
  Mode mode = Mode::VersusCpu;
  std::optional<flow::Transition> transition;  // the running fade; none when idle
  std::size_t menu_row = 0;
  flow::MenuState menu;
  float screen_time = 0.0f;  // seconds since the last phase switch
  float phase_time = 0.0f;   // seconds since the last phase switch; the menu timers read it
  float flash = 0.0f;        // full-screen flash, 1 at every phase switch
  float shake = 0.0f;        // raised by the front-ends, decayed here
  float shake_decay = 1.0f;  // per second
  std::optional<flow::Talk> talk;
  bool tutorial_menu = false;
  bool show_map = true;
  bool quit = false;
  std::optional<bool> fullscreen_request;                // read and cleared by the window layer
  std::optional<options::Graphics> graphics_request;     // read and cleared by the window host

  // ---- Choices for the next match ----
  CharacterKind player_kind = CharacterKind::Dusko;
  std::optional<CharacterKind> rival;  // none: chosen by the match set-up
  style::Style landscape = style::Style::Auto;
  world::AreaRef area{0, 1};
  std::size_t cursor = 0;  // tile of the character grid; a tile is a kind's number
  bool choosing_rival = false;
  std::size_t settings_scroll = 0;

  // ---- Match and progress ----
  lobby::Party party = lobby::Party::initial();
  // The arcade run: `arcade_kind` is the run's fighter (none: no run); the
  // other three mean something only during a run.
  std::size_t arcade_start = 0;
  std::size_t arcade_stage = 0;
  std::uint32_t continues = 0;
  std::uint32_t stage_losses = 0;  // losses on the run's current stage
  std::optional<CharacterKind> arcade_kind;
  std::size_t winner = 0;  // the fighter that won the last knockout; 0 the player
  float countdown = COUNTDOWN;
  std::array<float, STAT_SLOTS> damage{};
  std::array<std::uint32_t, STAT_SLOTS> combo{};
  std::array<std::uint32_t, STAT_SLOTS> best_combo{};
  std::array<float, STAT_SLOTS> last_hp{};
  float match_clock = 0.0f;
  spectate::Spectate spectate;
  float tile_size = 1.0f;  // the active front-end's tile size (48 vector, 1 pixel)
  float step = STEP;       // the length of the last step

  // ---- Input ----
  input::Hardware hardware;
  std::unique_ptr<input::Devices> devices;  // replaces the hardware when set
  std::optional<input::Scripted> scripted;  // replaces both when set
  input::Poller poller;
  std::array<intent::Input, input::SEAT_COUNT> inputs{};
  input::Polled last_poll;
  std::optional<std::pair<float, float>> pointer;  // 1280 x 720 screen units
  bool pointer_moved = false;
  bool pointer_clicked = false;

  // ---- Services ----
  audio::Audio audio;
  save::Save save;
  save::Store store;
  lobby::Lobby lobby;
  std::optional<tutorial::practice::Practice> practice;
  Heard heard;

  // Loads the settings file from `store`, applies its volumes to `audio` and
  // starts with the keyboard alone. Starts on the title screen when the
  // game has been there before and the intro is not wanted, else at Boot.
  App(save::Store store, audio::Audio audio);

  // An App that reads and writes no file and opens no sound output.
  static App silent();

  App(App&&) = default;
  App& operator=(App&&) = default;

  // Starts the gamepad layer (a layer that cannot start leaves the keyboard
  // alone, with one line on standard error).
  void enable_gamepads();
  // An input source that replaces the hardware (tools).
  void set_devices(std::unique_ptr<input::Devices> replacement);

  // ---- Between steps ----

  // A window key event; a repeat of a held key changes nothing.
  void handle_key(control_scheme::key::Key key, bool down);
  // Focus loss: forgets every held key and seat 0's forced holds.
  void release_keys();

  // ---- The step ----

  // Reads the devices into the five seats' held actions; Mute and Map
  // pressed on seat 0 toggle the mute and the radar map.
  void gather_input(float dt);
  // Advances the fade; returns Talk or Intro in the step in which the fade
  // switched to it.
  std::optional<Phase> update_transition(float dt);
  // The timers of a step: screen time, flash, shake, the press, the talk
  // line and the phase time.
  void advance_timers(float dt);
  // The start of a step for a front-end that leaves the menus to the App:
  // input, fade, timers and the screen's logic.
  FrameStart begin_frame(float dt);
  // Seat 0's menu input; a pointer click counts as "any".
  intent::MenuInput menu_input() const;
  // The logic of the screen shown; the front-ends call it only while no
  // fade runs.
  void update_screen(const intent::MenuInput& input);
  // Back in a running match pauses it at once; true when it did.
  bool pause_requested(const intent::MenuInput& input);
  // The end of a step: every seat's held actions become the previous ones,
  // then the music and the screen sounds follow the step.
  void end_frame(const SoundView& view);

  // ---- Seats ----

  // Who steers fighter `seat`: the party entry in a local party (a
  // computer beyond the fourth); elsewhere the player on seat 0 and
  // computers for the rest.
  lobby::Control control_of(std::size_t seat) const;
  // The key state of a device: 0 is seat 0, d >= 1 is seat min(d - 1, 3) + 1.
  const intent::Input& seat_input(std::size_t device) const;
  intent::Intent seat_intent(std::size_t device) const;
  // Seat 0's intent; nothing while a party of computers is watched.
  intent::Intent player_intent() const;

  // ---- Phase changes ----

  // A menu choice: the change the table gives from the current phase in
  // the How to Play mode. None while a fade runs or when there is no such
  // change; otherwise GO_BACK for Back and GO_CONFIRM for other triggers,
  // telling the caller which sound to play.
  std::optional<std::uint8_t> go(Trigger trigger);
  // The same with a given mode and without sound: true when a change was
  // made or begun.
  bool dispatch(Trigger trigger, Mode mode);
  // Begins a fade to `to` unless one runs; false when one runs.
  bool fade_to(Phase to);
  // Switches to `to` at once, with the switch's reset of timers and row.
  void switch_to(Phase to);
  // The confirm that starts a change of screen: the press of the current
  // row with its sounds.
  void confirm_with_press();
  // A screen sound at pan 0 and volume 1.
  void sound(std::uint8_t id);

  // ---- Watch mode and music ----

  // A local party with no player is watched.
  bool spectating() const;
  // The viewer's speed and camera.
  void spectator_controls(const intent::MenuInput& input);
  // The fighter the watch camera follows; none frames every fighter.
  std::optional<std::size_t> spectator_focus() const;
  // A display frame of watch mode without a match step: input, the viewer's
  // controls and pausing; only seat 0's previous actions move on.
  void idle_frame(float dt);
  // The theme of the screen shown, `look` being the area's music look.
  audio::library::MusicTheme music_theme(std::uint8_t look) const;
  // Music, intensity, listener and the timed screen sounds of a step.
  void drive_audio(const SoundView& view);

  // The look of a world's areas: in the arcade always the world's own; in
  // the other modes the landscape picked on the world select, or the
  // world's own when it is "auto".
  world::theme::WorldTheme theme_for(std::size_t world) const;
  // The same, graded by the time-of-day setting.
  world::theme::WorldTheme graded_theme_for(std::size_t world) const;

  // The area of the current ladder stage while an arcade run is active.
  std::optional<world::AreaRef> arcade_area() const;

  // ---- The character screen's grid ----

  // A vertical move by delta (-1 up, +1 down) over the grid's two tile rows,
  // the difficulty row where the mode has it, and the start button; down
  // from the start button wraps to the top of the grid.
  void step_row(int delta);
  // Moves to the tile of grid row `tile_row` (0 or 1) nearest to the
  // cursor's column (the lower column on a tie), skipping the player's own
  // fighter while the rival is chosen; the tile's fighter becomes the
  // player's, or the rival.
  void place_in_row(std::size_t tile_row);
  // The screen opens on the player's fighter, choosing the player's own.
  void begin_character_select();

  // ---- Match set-up and knockout ----

  // The fighters, area, rules and computer level of the next match.
  MatchSetup match_setup() const;
  // The arcade's final stage, fought against the boss (a Turbo Mecha Kestri
  // player meets Dusko there in an ordinary match).
  bool boss_fight() const;
  // How many rounds of the running series came before the match about to
  // be set up: the rounds watched so far (rematches and new parties carry
  // on counting), the losses on the current stage of an arcade run (each
  // retry follows one); 0 for any other match.
  // A match that seeds its generator with it plays its later rounds
  // differently, while the same round always plays the same.
  std::uint32_t series_round() const;
  // Starts the statistics of a new match from the fighters' life, in
  // fighter order.
  void reset_stats(std::span<const float> hps);
  // Counts the damage and combos of a match step; each fighter's drop of
  // life is credited to its rival's slot. At most four fighters count.
  void track_stats(float dt, std::span<const Vitals> vitals);
  // The knockout wait: in Knockout, lowers the countdown and finishes the
  // knockout when it runs out or `skip` is set.
  void advance_knockout(float dt, bool skip);
  // What follows a knockout: the next watched round or the verdict, the
  // continue screen or the results, with arcade progress saved. Does
  // nothing while a fade runs or outside Knockout, so a knockout counts
  // once.
  void finish_knockout();

  // Plays the positioned sounds of the practice's last step, panned against
  // the listener, and drops every sound event from it, keeping its cues for
  // the front-ends.
  void play_practice_sounds();

 private:
  void reset_for_switch();
  void perform(Phase to);
  void update_boot(const intent::MenuInput& input);
  void update_gag(const intent::MenuInput& input);
  void update_talk(const intent::MenuInput& input);
  void update_tutorial(const intent::MenuInput& input);
  void update_tutorial_menu(const intent::MenuInput& input);
  void update_title(const intent::MenuInput& input);
  void update_lobby();
  void update_character_select(const intent::MenuInput& input);
  void update_world_select(const intent::MenuInput& input);
  void update_settings(const intent::MenuInput& input);
  void update_paused(const intent::MenuInput& input);
  void update_results(const intent::MenuInput& input);
  void update_verdict(const intent::MenuInput& input);
  void update_continue(const intent::MenuInput& input);
  void update_ending(const intent::MenuInput& input);
  void update_credits(const intent::MenuInput& input);
  void follow_pointer(intent::MenuInput& input);
  void move_cursor(const intent::MenuInput& input);
  void step_grid_column(int dx);
  bool has_difficulty_row() const;
  void take_tile(std::size_t tile);
  void play_go(std::optional<std::uint8_t> result);
};

}  // namespace zorv_core::app
