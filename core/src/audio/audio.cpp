/*
 * Plays sound effects and drives music. Each effect, and each music command, is also kept in a
 * bounded record that a reader drains with the take_ methods, even when there is no audio output.
 * An effect is scaled by the master, effects and mute settings, split into left and right gains by
 * its pan, and given a random pitch and volume jitter from an xorshift state. Music changes go out
 * as commands to the music thread when one exists. A headless Audio records the same way but plays
 * nothing.
 */
#include "zorv_core/audio.hpp"

#include <cfloat>
#include <cmath>
#include <iterator>

#include "melodrix/duration.hpp"
#include "melodrix/sfx.hpp"
#include "melodrix/system/source.hpp"
#include "melodrix/track/export.hpp"
#include "scalars/math.hpp"

namespace zorv_core::audio {

namespace {

// 0..1; NaN counts as 0 so that it never reaches a gain.
float unit(float v) { return std::isnan(v) ? 0.0f : scalars::clamp(v, 0.0f, 1.0f); }

// Positioned sounds reach full left or right this many world units away.
constexpr float PAN_WIDTH = 900.0f;

template <typename T>
void keep(std::deque<T>& record, T value) {
  // Once the record is full, the oldest entry is dropped to make room.
  if (record.size() >= Audio::RECORD_LIMIT) record.pop_front();
  record.push_back(value);
}

template <typename T>
std::vector<T> take(std::deque<T>& record) {
  // Moves out everything recorded and clears the record, so each entry is returned once.
  std::vector<T> out(std::make_move_iterator(record.begin()), std::make_move_iterator(record.end()));
  record.clear();
  return out;
}

// One xorshift32 step; the draw is the new state.
std::uint32_t draw(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// A draw as a value in [0, 1).
float unit_of(std::uint32_t draw) { return static_cast<float>(draw >> 8) * 0x1p-24f; }

}  // namespace

std::array<float, 2> pan_gains(float pan) {
  const float p = std::isnan(pan) ? 0.0f : scalars::clamp(pan, -1.0f, 1.0f);
  // Maps a pan of -1..1 to an angle of 0..π/2. At the centre each side gets √2·cos(π/4) = 1.0,
  // full left gives left 1 and right 0, and the min keeps each gain at most 1.
  const float theta = (p + 1.0f) * 0.7853982f;
  const float left = scalars::min(1.4142135f * std::cos(theta), 1.0f);
  const float right = scalars::min(1.4142135f * std::sin(theta), 1.0f);
  return {left, right};
}

float pitch_spread(std::uint8_t id) {
  // Ids up to 33, and ids 44 and 45, vary their pitch by up to ±0.8; id 43 by ±1.5; all other ids
  // play at their set pitch.
  if (id <= 33) return 0.8f;
  if (id == 43) return 1.5f;
  if (id == 44 || id == 45) return 0.8f;
  return 0.0f;
}

std::vector<PlayedPart> plan_emission(std::uint8_t id, float pan, float level, std::uint32_t& random) {
  const float spread = pitch_spread(id);
  // Both draws are taken before the empty-parts check, so the random state moves on even for a
  // sound with no parts.
  const float u1 = unit_of(draw(random));
  const float u2 = unit_of(draw(random));
  const auto [left, right] = pan_gains(pan);
  std::vector<PlayedPart> played;
  const std::vector<sfx::Part> parts = sfx::Sfx{id}.parts();
  if (parts.empty()) return played;
  // One pitch offset and one level jitter for the whole sound: a pitch in [-spread, spread) and a
  // volume within ±12%; for example, u2 = 0.75 gives a factor of 1.06.
  const float offset = spread * (2.0f * u1 - 1.0f);
  const float v = level * (1.0f + 0.12f * (2.0f * u2 - 1.0f));
  played.reserve(parts.size());
  for (sfx::Part part : parts) {
    part.pitch += offset;
    // Each part gets its own seed from the same state, for rendering.
    const std::uint32_t seed = draw(random);
    const float gain = part.volume * v;
    played.push_back(PlayedPart{part, seed, gain * left, gain * right});
  }
  return played;
}

Audio::Audio() {
  auto effects = melodrix::system::SoundSystem::try_new();
  // If no sound system opens, this Audio stays silent and does not start a music thread.
  if (!effects) return;
  effects_.emplace(std::move(*effects));
  music_ = music::MusicThread::spawn();
}

Audio::Audio(Headless) {}

Audio Audio::silent() { return Audio(Headless{}); }

Audio Audio::with_output(melodrix::system::SoundSystem effects, std::optional<music::MusicThread> music) {
  Audio audio(Headless{});
  audio.effects_.emplace(std::move(effects));
  audio.music_ = std::move(music);
  return audio;
}

void Audio::set_volumes(float master, float music, float effects) {
  master_ = unit(master);
  music_volume_ = unit(music);
  effects_volume_ = unit(effects);
  // The music thread gets the combined gain, not the three separate settings.
  send({music::Command::Volume{music_gain()}});
}

void Audio::toggle_mute() {
  muted_ = !muted_;
  send({music::Command::Volume{music_gain()}});
}

void Audio::emit(std::uint8_t id, float pan, float volume) {
  const float gain = muted_ ? 0.0f : master_ * effects_volume_;
  const float level = volume * gain;
  // A level of 0 or less (or NaN) plays nothing.
  const bool audible = level > 0.0f;
  // Every call is recorded, even when nothing plays; the level recorded is 0 when the sound is
  // inaudible.
  keep(emissions_, Emission{id, pan, volume, audible ? level : 0.0f});
  if (!effects_ || !audible) return;
  play_parts(plan_emission(id, pan, level, random_));
}

void Audio::play_parts(const std::vector<PlayedPart>& parts) {
  for (const PlayedPart& played : parts) {
    auto voice = render_part(played.part, played.seed);
    if (!voice) continue;
    auto source = std::make_unique<melodrix::system::ChannelGains>(
        std::make_unique<melodrix::synth::Voice>(std::move(*voice)), std::vector<float>{played.left, played.right});
    const auto delay = melodrix::Duration::from_secs_f32(played.part.delay);
    // The delay is used only when it is positive and converts to a Duration; otherwise the part
    // plays at once.
    if (played.part.delay > 0.0f && delay) {
      effects_->play_delayed(std::move(source), *delay);
    } else {
      effects_->play(std::move(source));
    }
  }
}

void Audio::play(std::uint8_t id) { emit(id, 0.0f, 1.0f); }

void Audio::play_at(std::uint8_t id, float x) {
  emit(id, melodrix::sfx::stereo_pan(x - listener_x, PAN_WIDTH), 1.0f);
}

void Audio::play_scaled(std::uint8_t id, float x, float scale) {
  // A scale of 0..1 gives a volume of 0.6..1.1.
  emit(id, melodrix::sfx::stereo_pan(x - listener_x, PAN_WIDTH), 0.6f + 0.5f * unit(scale));
}

void Audio::cue(std::uint8_t n) {
  // Cue numbers past CUE_LAST are ignored.
  if (n > CUE_LAST) return;
  play(static_cast<std::uint8_t>(CUE_BASE + n));
}

void Audio::theme(library::MusicTheme theme) {
  if (theme_ == theme) return;
  theme_ = theme;
  // Resetting the stored intensity makes the next intensity call send its value to the new theme,
  // even if that value has not changed.
  last_intensity_ = NO_INTENSITY;
  send({music::Command::Theme{theme}});
}

void Audio::intensity(float x) {
  // Rounds to steps of 0.05, so 0.437 gives round(8.74) / 20 = 0.45. Repeats of the same step are
  // not sent again.
  const float v = std::round(unit(x) * 20.0f) / 20.0f;
  if (std::fabs(v - last_intensity_) < FLT_EPSILON) return;
  last_intensity_ = v;
  send({music::Command::Intensity{v}});
}

std::vector<music::Command> Audio::take_commands() { return take(commands_); }

std::vector<Emission> Audio::take_emissions() { return take(emissions_); }

void Audio::send(music::Command command) {
  // Recorded even when no music thread exists.
  keep(commands_, command);
  if (music_) music_->send(command);
}

float Audio::music_gain() const { return muted_ ? 0.0f : master_ * music_volume_; }

// Builds the theme's program and renders its song in stereo; a failure at either step comes back
// as its error message.
std::expected<std::vector<float>, std::string> render_theme(library::MusicTheme theme) {
  auto built = library::program(theme);
  if (!built) return std::unexpected(built.error().message());
  auto rendered = melodrix::track::export_::render_song_stereo(built->document, library::song(theme), std::nullopt);
  if (!rendered) return std::unexpected(rendered.error().message());
  return std::move(*rendered);
}

}  // namespace zorv_core::audio
