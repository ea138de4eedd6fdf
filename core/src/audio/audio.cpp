#include "zorv_core/audio.hpp"

#include <cfloat>
#include <cmath>
#include <iterator>

#include "scalars/math.hpp"

namespace zorv_core::audio {

namespace {

// 0..1; NaN counts as 0 so that it never reaches a gain.
float unit(float v) { return std::isnan(v) ? 0.0f : scalars::clamp(v, 0.0f, 1.0f); }

template <typename T>
void keep(std::deque<T>& record, T value) {
  if (record.size() >= Audio::RECORD_LIMIT) record.pop_front();
  record.push_back(value);
}

template <typename T>
std::vector<T> take(std::deque<T>& record) {
  std::vector<T> out(std::make_move_iterator(record.begin()), std::make_move_iterator(record.end()));
  record.clear();
  return out;
}

}  // namespace

std::array<float, 2> pan_gains(float pan) {
  const float p = std::isnan(pan) ? 0.0f : scalars::clamp(pan, -1.0f, 1.0f);
  const float theta = (p + 1.0f) * 0.7853982f;
  const float left = scalars::min(1.4142135f * std::cos(theta), 1.0f);
  const float right = scalars::min(1.4142135f * std::sin(theta), 1.0f);
  return {left, right};
}

// No output device is opened yet: until the sound engine is connected every
// Audio works as the headless one.
Audio::Audio() = default;

Audio::Audio(Headless) {}

Audio Audio::silent() { return Audio(Headless{}); }

void Audio::set_volumes(float master, float music, float effects) {
  master_ = unit(master);
  music_ = unit(music);
  effects_ = unit(effects);
  send({music::Command::Volume{music_gain()}});
}

void Audio::toggle_mute() {
  muted_ = !muted_;
  send({music::Command::Volume{music_gain()}});
}

void Audio::emit(std::uint8_t id, float pan, float volume) {
  const float gain = muted_ ? 0.0f : master_ * effects_;
  const float level = volume * gain;
  // A level of 0 or less (or NaN) plays nothing.
  keep(emissions_, Emission{id, pan, volume, level > 0.0f ? level : 0.0f});
}

void Audio::play(std::uint8_t id) { emit(id, 0.0f, 1.0f); }

void Audio::cue(std::uint8_t n) {
  if (n > CUE_LAST) return;
  play(static_cast<std::uint8_t>(CUE_BASE + n));
}

void Audio::theme(library::MusicTheme theme) {
  if (theme_ == theme) return;
  theme_ = theme;
  last_intensity_ = NO_INTENSITY;
  send({music::Command::Theme{theme}});
}

void Audio::intensity(float x) {
  const float v = std::round(unit(x) * 20.0f) / 20.0f;
  if (std::fabs(v - last_intensity_) < FLT_EPSILON) return;
  last_intensity_ = v;
  send({music::Command::Intensity{v}});
}

std::vector<music::Command> Audio::take_commands() { return take(commands_); }

std::vector<Emission> Audio::take_emissions() { return take(emissions_); }

void Audio::send(music::Command command) { keep(commands_, command); }

float Audio::music_gain() const { return muted_ ? 0.0f : master_ * music_; }

}  // namespace zorv_core::audio
