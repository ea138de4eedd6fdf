#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/audio/music.hpp"

// The game's audio front: the one object through which the game makes
// sound. It keeps the volumes and the mute flag, plays numbered sound
// effects with a pan and a volume, and steers the music (theme, fight
// intensity, music gain) through small commands.
//
// An Audio without output keeps every value it is given and still records
// every command and every sound effect asked of it, so that a headless game
// can be checked for what it would have played.
namespace zorv_core::audio {

// The left and right gains of a pan, -1 (left) .. 1 (right), spread with
// equal power: cos and sin of (pan + 1) x pi/4, each x sqrt(2) and at most 1.
// Pan 0 gives both sides full gain; a NaN pan counts as the centre.
std::array<float, 2> pan_gains(float pan);

// One sound effect the game asked for.
struct Emission {
  std::uint8_t id = 0;
  float pan = 0.0f;     // as asked
  float volume = 0.0f;  // as asked
  float level = 0.0f;   // volume x master x effects as played: 0 while muted or
                        // when nothing would play

  friend bool operator==(const Emission&, const Emission&) = default;
};

class Audio {
 public:
  // The last intensity when none has been sent since the last theme change.
  static constexpr float NO_INTENSITY = -1.0f;
  // The most recorded commands and emissions kept; older ones give way.
  static constexpr std::size_t RECORD_LIMIT = 4096;
  // Ids of the menu and match-flow cues: CUE_BASE + 0 .. CUE_BASE + CUE_LAST.
  static constexpr std::uint8_t CUE_BASE = 38;
  static constexpr std::uint8_t CUE_LAST = 10;

  // The Audio the program builds at start; it plays through the default
  // output device when there is one.
  Audio();

  // An Audio that never opens an output: for headless runs and tests.
  static Audio silent();

  Audio(Audio&&) = default;
  Audio& operator=(Audio&&) = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The world x position that positioned sounds are panned against; the
  // game writes it every step.
  float listener_x = 0.0f;

  // Holds each volume to 0..1 (NaN counts as 0) and sends the music gain:
  // master x music, or 0 while muted.
  void set_volumes(float master, float music, float effects);

  // Inverts the mute flag and sends the music gain (0 when now muted).
  // Muting also silences the sound effects.
  void toggle_mute();

  // Plays sound effect `id` once at `pan` (-1 left .. 1 right, held to that
  // range) and `volume` (a linear factor), scaled by master x effects.
  void emit(std::uint8_t id, float pan, float volume);

  // emit(id, 0, 1).
  void play(std::uint8_t id);

  // emit(CUE_BASE + n, 0, 1) for the cues n = 0 .. CUE_LAST; any other n
  // names no sound and does nothing.
  void cue(std::uint8_t n);

  // Asks for this music. A theme other than the current one becomes current,
  // forgets the last intensity and is sent; the current theme changes
  // nothing.
  void theme(library::MusicTheme theme);

  // Reports the fight intensity: held to 0..1 (NaN counts as 0) and rounded
  // to the nearest multiple of 1/20; sent only when it differs from the last
  // value sent.
  void intensity(float x);

  float master_volume() const { return master_; }
  float music_volume() const { return music_; }
  float effects_volume() const { return effects_; }
  bool muted() const { return muted_; }
  std::optional<library::MusicTheme> current_theme() const { return theme_; }
  // The last intensity sent, or NO_INTENSITY.
  float last_intensity() const { return last_intensity_; }
  // The state of the generator that varies each sound effect.
  std::uint32_t random_state() const { return random_; }
  // True when sound reaches an output device.
  bool has_output() const { return false; }

  // The music commands sent (or, without output, that would have been
  // sent), oldest first.
  const std::deque<music::Command>& commands() const { return commands_; }
  // The sound effects asked for, oldest first.
  const std::deque<Emission>& emissions() const { return emissions_; }
  // Hands over the recorded commands and forgets them.
  std::vector<music::Command> take_commands();
  // Hands over the recorded sound effects and forgets them.
  std::vector<Emission> take_emissions();

 private:
  struct Headless {};
  explicit Audio(Headless);

  // Records the command (and hands it to the music player when one runs).
  void send(music::Command command);
  float music_gain() const;

  float master_ = 1.0f;
  float music_ = 0.5f;
  float effects_ = 0.5f;
  std::uint32_t random_ = 0x9E3779B9u;
  float last_intensity_ = NO_INTENSITY;
  bool muted_ = false;
  std::optional<library::MusicTheme> theme_;
  std::deque<music::Command> commands_;
  std::deque<Emission> emissions_;
};

}  // namespace zorv_core::audio
