#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <variant>

#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/player/song_player.hpp"
#include "scalars/channel.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_core/audio/licensed.hpp"

// The game's music player: one background thread, "zorv-music", that owns
// its own sound system, a song player for the synthesised themes and a
// loader for licensed recordings. The game steers it only with small
// commands over an unbounded channel; the thread fades the music from one
// theme to the next, passes the fight intensity to the songs and drives the
// song player.
namespace zorv_core::audio::music {

// One message: a plain value of a few bytes.
struct Command {
  // Switch the music to this theme.
  struct Theme {
    library::MusicTheme theme;
    friend bool operator==(const Theme&, const Theme&) = default;
  };
  // The fight intensity, 0..1, a multiple of 1/20.
  struct Intensity {
    float value;
    friend bool operator==(const Intensity&, const Intensity&) = default;
  };
  // The linear music gain: master volume x music volume, or 0 while muted.
  struct Volume {
    float value;
    friend bool operator==(const Volume&, const Volume&) = default;
  };

  std::variant<Theme, Intensity, Volume> kind;

  friend bool operator==(const Command&, const Command&) = default;
};

using Receiver = scalars::channel::Receiver<Command>;

// Seconds a theme takes to fade in from silence, and to fade out.
inline constexpr float FADE_IN_SECONDS = 0.35f;
inline constexpr float FADE_OUT_SECONDS = 0.45f;
// The longest wait for a command in one turn, and the longest time one turn
// may count (so that a stall, such as rendering a song, cannot jump a fade).
inline constexpr float TURN_WAIT_SECONDS = 0.02f;
inline constexpr float MAX_TURN_SECONDS = 0.1f;

// The song parameters of a fight intensity x (held to 0..1): "intensity" = x
// and "calm" = 1 - 0.75 x, which the fight songs bind the volumes of their
// drive, brass and pad layers to.
melodrix::track::player::song_player::Params intensity_params(float x);

// The game's handle on the thread: the sending end of its channel.
class MusicThread {
 public:
  // Starts "zorv-music" running `run`; none (and no message) when no thread
  // can be started. The thread is never joined: it ends when the handle is
  // dropped.
  static std::optional<MusicThread> spawn();
  // The same thread around another body. An exception escaping the body
  // prints "Error: music thread stopped: {}\n" once to `errors` and ends the
  // thread, which leaves the game without music but running.
  static std::optional<MusicThread> spawn_with(std::function<void(Receiver&)> body, std::ostream& errors);

  // Queues the command; false (and the command dropped) once the thread has
  // ended.
  bool send(Command command) const;

 private:
  explicit MusicThread(scalars::channel::Sender<Command> sender) : sender_(std::move(sender)) {}
  scalars::channel::Sender<Command> sender_;
};

// Everything the thread owns, turned by its loop: commands, then one update
// of `dt` seconds.
class State {
 public:
  State(melodrix::system::SoundSystem system, licensed::TrackMap map, std::ostream& errors);
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State();

  void handle(const Command& command);
  // Polls the loader, moves the fade (switching themes once it reaches 0)
  // and applies the gain volume x fade to what plays. `dt` is held to
  // 0..MAX_TURN_SECONDS.
  void update(float dt);
  // The end of the thread: stops the song and lets a recording fade out.
  void finish();

  float fade() const { return fade_; }
  float volume() const { return volume_; }
  std::optional<library::MusicTheme> current() const { return current_; }
  std::optional<library::MusicTheme> wanted() const { return wanted_; }
  const melodrix::track::player::song_player::SongPlayer& player() const { return player_; }
  const licensed::Loader& loader() const { return loader_; }
  // The controls of the licensed recording playing now, if any.
  const std::shared_ptr<licensed::Controls>& licensed() const { return licensed_; }
  melodrix::system::SoundSystem& system() { return system_; }

 private:
  void switch_theme();
  void start_licensed(std::shared_ptr<const licensed::Pcm> pcm);
  void start_synthesised(library::MusicTheme theme);
  void apply_gain();
  void release_licensed();

  melodrix::system::SoundSystem system_;
  licensed::Loader loader_;
  melodrix::track::player::song_player::SongPlayer player_;
  std::shared_ptr<licensed::Controls> licensed_;
  float fade_ = 0.0f;
  float volume_ = 0.0f;
  std::optional<library::MusicTheme> current_;
  std::optional<library::MusicTheme> wanted_;
  std::ostream* errors_;
};

// The thread's body: opens its sound system (and returns at once without an
// output device), finds the music folder and loads its map, then turns until
// the channel closes.
void run(Receiver& commands);

// The turns of `run` over a given state, until the channel closes.
void run_state(Receiver& commands, State& state);

}  // namespace zorv_core::audio::music
