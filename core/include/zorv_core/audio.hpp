#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "melodrix/system/sound_system.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_core/audio/music.hpp"
#include "zorv_core/audio/sfx.hpp"

// The game's audio front: the one object through which the game makes
// sound. It keeps the volumes and the mute flag, plays numbered sound
// effects with a pan and a volume on its own sound system, and steers the
// music (theme, fight intensity, music gain) through small commands to the
// music thread.
//
// Every Audio also records the commands and sound effects asked of it, so
// that a headless game (one without output) can be checked for what it
// would have played.
namespace zorv_core::audio {

// The left and right gains of a pan, -1 (left) .. 1 (right), spread with
// equal power: cos and sin of (pan + 1) x pi/4, each x sqrt(2) and at most 1.
// Pan 0 gives both sides full gain; a NaN pan counts as the centre.
std::array<float, 2> pan_gains(float pan);

// The pitch spread of an effect id in semitones: a played effect is shifted
// by a random offset within plus or minus this much.
float pitch_spread(std::uint8_t id);

// One part of a played effect: the recipe part with its pitch already
// shifted, the seed of its voice and its two channel gains (part volume x
// the emission's volume x the pan gain).
struct PlayedPart {
  sfx::Part part;
  std::uint32_t seed = 0;
  float left = 0.0f;
  float right = 0.0f;

  friend bool operator==(const PlayedPart&, const PlayedPart&) = default;
};

// The parts one emission of `id` plays at `pan` and at level `level` (> 0),
// drawn from the xorshift generator `random`, which moves on by two draws
// (pitch and volume) and one more per part.
std::vector<PlayedPart> plan_emission(std::uint8_t id, float pan, float level, std::uint32_t& random);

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

  // The Audio the program builds at start: it opens its effects sound
  // system on the default output device and, when that opened, starts the
  // music thread. Without a device it stays silent, without a message.
  Audio();

  // An Audio that never opens an output: for headless runs and tests.
  static Audio silent();

  // An Audio over a given effects system and music thread (tests and tools).
  static Audio with_output(melodrix::system::SoundSystem effects, std::optional<music::MusicThread> music);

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
  // range) and `volume` (a linear factor), scaled by master x effects, its
  // pitch and volume varied a little each time. Nothing plays (and the
  // variation is not drawn) without output or at a level of 0 or less.
  void emit(std::uint8_t id, float pan, float volume);

  // emit(id, 0, 1).
  void play(std::uint8_t id);

  // emit(id, p, 1) with p the pan of world x seen from listener_x, full left
  // or right 900 units away.
  void play_at(std::uint8_t id, float x);

  // As play_at, at volume 0.6 + 0.5 x scale (scale held to 0..1).
  void play_scaled(std::uint8_t id, float x, float scale);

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
  float music_volume() const { return music_volume_; }
  float effects_volume() const { return effects_volume_; }
  bool muted() const { return muted_; }
  std::optional<library::MusicTheme> current_theme() const { return theme_; }
  // The last intensity sent, or NO_INTENSITY.
  float last_intensity() const { return last_intensity_; }
  // The state of the generator that varies each sound effect.
  std::uint32_t random_state() const { return random_; }
  // True when sound effects reach an output.
  bool has_output() const { return effects_ && effects_->has_output(); }
  // True when a music thread was started.
  bool has_music() const { return music_.has_value(); }
  // The sound system the effects play on, if one opened.
  melodrix::system::SoundSystem* effects_system() { return effects_ ? &*effects_ : nullptr; }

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

  // Records the command and hands it to the music thread when one runs.
  void send(music::Command command);
  float music_gain() const;
  void play_parts(const std::vector<PlayedPart>& parts);

  std::optional<music::MusicThread> music_;
  std::optional<melodrix::system::SoundSystem> effects_;

  float master_ = 1.0f;
  float music_volume_ = 0.5f;
  float effects_volume_ = 0.5f;
  std::uint32_t random_ = 0x9E3779B9u;
  float last_intensity_ = NO_INTENSITY;
  bool muted_ = false;
  std::optional<library::MusicTheme> theme_;
  std::deque<music::Command> commands_;
  std::deque<Emission> emissions_;
};

// The theme's song rendered offline into interleaved stereo samples at
// 44,100 frames per second (every layer at its plain volume, no looping,
// soft-clipped), or the error's text. Nothing in the game calls it; the
// zorv-music command and the benchmarks do.
std::expected<std::vector<float>, std::string> render_theme(library::MusicTheme theme);

}  // namespace zorv_core::audio
