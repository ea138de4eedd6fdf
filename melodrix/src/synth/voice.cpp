#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "melodrix/song/waves.hpp"
#include "melodrix/synth.hpp"
#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace melodrix::synth {

namespace {

using song::shape_curve;
using scalars::consts::f32::TAU;

constexpr std::uint64_t FOREVER = std::numeric_limits<std::uint64_t>::max();
// The shortest fade of a released sustained voice: 15 ms.
constexpr std::uint64_t MIN_RELEASE_FADE = 662;

float as_float(std::uint64_t n) { return static_cast<float>(n); }

}  // namespace

std::uint64_t seconds_to_samples(float seconds) {
  return scalars::saturate<std::uint64_t>(seconds * static_cast<float>(SAMPLE_RATE));
}

std::uint64_t duration_to_samples(Duration duration) {
  return scalars::saturate<std::uint64_t>(duration.as_secs_f64() * static_cast<double>(SAMPLE_RATE));
}

void VoiceHandle::release() const { cells_->release.store(true, std::memory_order_relaxed); }

void VoiceHandle::set_pitch(float factor) const { cells_->pitch.store(factor, std::memory_order_relaxed); }

void VoiceHandle::set_gain(float gain) const { cells_->gain.store(gain, std::memory_order_relaxed); }

Voice::Voice(song::sound::Sound sound_in, float frequency, Duration duration)
    : sound(std::move(sound_in)),
      pitch_curve{song::WavePoint{0.0f, frequency, song::CurveKind::linear()}},
      volume_curve{song::WavePoint{0.0f, 1.0f, song::CurveKind::linear()}},
      hold_length(duration_to_samples(duration)),
      attack_length_(seconds_to_samples(sound.attack.duration)),
      decay_length_(seconds_to_samples(sound.decay.duration)),
      release_length_(seconds_to_samples(sound.release.duration)),
      filter_env_length_(seconds_to_samples(sound.filter_env.duration)),
      filter_cutoff_(sound.filter_cutoff),
      filter_env_amount_(sound.filter_env_amount),
      filter_env_curve_(sound.filter_env.curve) {}

std::pair<Voice, VoiceHandle> Voice::sustained(song::sound::Sound sound, float frequency) {
  Voice voice(std::move(sound), frequency, Duration{});
  voice.hold_length = FOREVER;
  voice.sustained_ = true;
  voice.release_fade_length_ = std::max({voice.decay_length_, voice.release_length_, MIN_RELEASE_FADE});
  voice.cells_ = std::make_shared<VoiceCells>();
  VoiceHandle handle(voice.cells_);
  return {std::move(voice), std::move(handle)};
}

Voice Voice::with_tables(std::vector<Table> new_tables) && {
  tables = std::make_shared<const std::vector<Table>>(std::move(new_tables));
  return std::move(*this);
}

Voice Voice::with_shared_tables(SharedTables new_tables) && {
  tables = std::move(new_tables);
  return std::move(*this);
}

Voice Voice::with_lfo_tables(Table vibrato, Table tremolo) && {
  vibrato_table = std::move(vibrato);
  tremolo_table = std::move(tremolo);
  return std::move(*this);
}

std::optional<Duration> Voice::total_duration() const {
  if (sustained_) return std::nullopt;
  const double samples = static_cast<double>(scalars::saturating_add(hold_length, release_length_));
  return Duration::saturating_from_secs_f64(samples / static_cast<double>(sample_rate_));
}

std::optional<float> Voice::next() {
  float y = 0.0f;
  if (fill(std::span(&y, 1)) == 0) return std::nullopt;
  return y;
}

std::size_t Voice::fill(std::span<float> out) {
  std::size_t written = 0;
  while (written < out.size()) {
    const std::size_t run = begin_run(out.size() - written);
    if (run == 0) break;
    render(out.subspan(written, run));
    written += run;
  }
  return written;
}

std::size_t Voice::begin_run(std::size_t wanted) {
  if (ended_) return 0;
  if (!sustained_) {
    const std::uint64_t end = scalars::saturating_add(hold_length, release_length_);
    if (counter_ >= end) {
      ended_ = true;
      return 0;
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>({wanted, BLOCK, end - counter_}));
  }
  // A steered voice reads its cells at every sample, so it runs one at a
  // time.
  if (released_) {
    const std::uint64_t since = counter_ >= release_start_ ? counter_ - release_start_ : 0;
    if (since >= release_fade_length_) {
      ended_ = true;
      return 0;
    }
  } else if (cells_ && cells_->release.load(std::memory_order_relaxed)) {
    released_ = true;
    release_start_ = counter_;
  }
  return 1;
}

namespace {

// scalars::min and max, exactly, without the library call unless both are
// zeros (whose signs the library settles) or one is NaN. Equal floats other
// than zeros are the same bits.
float lesser(float a, float b) {
  if (a < b || (a == b && a != 0.0f)) return a;
  if (b < a) return b;
  return scalars::min(a, b);
}
float greater(float a, float b) {
  if (a > b || (a == b && a != 0.0f)) return a;
  if (b > a) return b;
  return scalars::max(a, b);
}

// The curve's shape of t; a linear curve leaves t as it is.
float shaped(song::CurveKind kind, float t) { return kind.ease_in || kind.ease_out ? shape_curve(kind, t) : t; }

}  // namespace

// The numbers of one block, sample by sample: the phases, the harmonics'
// sum at them, and the controls that do not depend on the sum.
struct Voice::Block {
  std::array<float, BLOCK> phase;
  std::array<float, BLOCK> sum;
  std::array<float, BLOCK> gain;
  std::array<float, BLOCK> tremolo;
  std::array<float, BLOCK> noise;
  std::array<float, BLOCK> level;
};

void Voice::render(std::span<float> out) {
  Block block;
  const std::size_t count = out.size();
  advance(block, count);
  sum_harmonics(std::span<const float>(block.phase.data(), count), std::span(block.sum.data(), count));
  finish(block, out);
  counter_ += count;
}


void Voice::sum_harmonics(std::span<const float> phases, std::span<float> sums) const {
  std::fill(sums.begin(), sums.end(), 0.0f);
  const bool sweeping = sound.duty_sweep != 0.0f;
  const std::size_t table_count = tables ? tables->size() : 0;
  for (std::size_t k = 0; k < sound.harmonics.size(); ++k) {
    const song::sound::Harmonic& harmonic = sound.harmonics[k];
    const float weight = harmonic.weight;
    if (sweeping && harmonic.duty > 0.0f) {
      for (std::size_t i = 0; i < sums.size(); ++i) {
        const float nf = as_float(counter_ + i);
        const float progress = hold_length != 0 ? scalars::min(nf / as_float(hold_length), 1.0f) : 0.0f;
        const float width = scalars::clamp(harmonic.duty + sound.duty_sweep * progress, 0.0f, 1.0f);
        const float cycles = detail::harmonic_phase(harmonic.multiplier, phases[i], sound.steps) / TAU;
        const float f = cycles - std::trunc(cycles);
        sums[i] += f < width ? weight : -weight;
      }
    } else if (k < table_count) {
      detail::add_table_reads((*tables)[k], harmonic.multiplier, sound.steps, weight, phases, sums);
    }
  }
}

void Voice::advance(Block& block, std::size_t count) {
  const float sr = static_cast<float>(sample_rate_);
  // The sound's numbers and the voice's state as locals: the stores into the
  // block could otherwise be stores into them.
  const float sustain = sound.sustain;
  const float noise_level = sound.noise;
  const float tremolo_depth = sound.tremolo.depth;
  const float tremolo_rate = sound.tremolo.rate;
  const song::CurveKind attack_curve = sound.attack.curve;
  const song::CurveKind decay_curve = sound.decay.curve;
  const song::CurveKind release_curve = sound.release.curve;
  const song::CurveKind fade_curve = sound.release.duration > 0.0f ? sound.release.curve : sound.decay.curve;
  const std::uint64_t start = counter_;
  const std::uint64_t attack_length = attack_length_;
  const std::uint64_t decay_length = decay_length_;
  const std::uint64_t hold = hold_length;
  const std::uint64_t release_length = release_length_;
  const std::uint64_t release_start = release_start_;
  const bool sustained = sustained_;
  const bool released = released_;
  const float attack_frames = as_float(attack_length);
  const float decay_frames = as_float(decay_length);
  const float release_frames = as_float(release_length);
  const float fade_frames = as_float(release_fade_length_);
  const float hold_frames = as_float(hold);
  const float decay_offset = decay_frames - hold_frames;
  // Where sample nf falls in the note, 0..1.
  const auto position_at = [&](float nf) { return hold == 0 ? 0.0f : nf / hold_frames; };
  const bool steady_volume = volume_curve.size() <= 1;
  const float steady_level = song::sample_envelope(volume_curve, 0.0f);
  std::uint32_t noise_state = noise_state_;

  // Envelope, tremolo, noise and volume curve of sample i of the block.
  const auto control = [&](std::size_t i) {
    const std::uint64_t n = start + i;
    const float nf = as_float(n);
    const float attack = n >= attack_length ? 1.0f : shaped(attack_curve, nf / attack_frames);
    float envelope = 1.0f;
    if (!sustained) {
      float decay = 1.0f;
      if (decay_length != 0) {
        const float until = decay_offset + nf;
        if (until > 0.0f) decay = shaped(decay_curve, greater(0.0f, 1.0f - until / decay_frames));
      }
      float release = 1.0f;
      if (n >= hold && release_length != 0) {
        release = shaped(release_curve, greater(0.0f, 1.0f - as_float(n - hold) / release_frames));
      }
      envelope = decay * release;
    } else if (released) {
      const float since = as_float(n - release_start);
      envelope = shaped(fade_curve, greater(0.0f, 1.0f - since / fade_frames));
    }
    block.gain[i] = lesser(attack, envelope) * sustain;

    float tremolo = 1.0f;
    if (tremolo_depth > 0.0f) {
      if (tremolo_table.empty()) {
        tremolo = 1.0f - tremolo_depth * 0.5f;
      } else {
        const float angle = wrap_tau(tremolo_rate * TAU * (nf / sr));
        const float m = table_sample(tremolo_table, angle);
        tremolo = 1.0f - tremolo_depth * (0.5f * m + 0.5f);
      }
    }
    block.tremolo[i] = tremolo;

    float noise = 0.0f;
    if (noise_level > 0.0f) {
      noise_state = noise_state * 1103515245u + 12345u;
      noise = static_cast<float>(noise_state >> 16) * (1.0f / 32768.0f) - 1.0f;
    }
    block.noise[i] = noise;
    block.level[i] = steady_volume ? steady_level : song::sample_envelope(volume_curve, position_at(nf));
  };

  const bool sliding = sound.slide_time > 0.0f;
  const bool vibrating = sound.vibrato.depth > 0.0f && !vibrato_table.empty();
  const std::vector<float>& steps = sound.arpeggio.offsets;
  const bool stepping = !steps.empty() && sound.arpeggio.rate > 0.0f;
  float phase = phase_;
  if (pitch_curve.size() <= 1 && !sliding && !vibrating && !stepping && !cells_) {
    // A steady pitch: the same step every sample. The chain of additions
    // runs beside the controls rather than alone.
    const float step = song::sample_envelope(pitch_curve, 0.0f) * TAU / sr;
    for (std::size_t i = 0; i < count; ++i) {
      block.phase[i] = phase;
      phase = phase + step;
      control(i);
    }
  } else {
    // The pitch factor of the last offset, which often holds over many
    // samples.
    float last_offset = 0.0f;
    float last_factor = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
      block.phase[i] = phase;
      control(i);
      const float nf = as_float(start + i);
      float frequency = song::sample_envelope(pitch_curve, position_at(nf));
      float offset = 0.0f;
      if (sliding) offset += greater(0.0f, 1.0f - (nf / sr) / sound.slide_time) * sound.slide_amount;
      if (vibrating) {
        const float angle = wrap_tau(nf / sr * sound.vibrato.rate * TAU);
        offset += sound.vibrato.depth * table_sample(vibrato_table, angle);
      }
      if (stepping) {
        const std::size_t index = scalars::saturate<std::size_t>(std::floor(sound.arpeggio.rate * nf / sr));
        offset += steps[index % steps.size()];
      }
      if (cells_) frequency *= cells_->pitch.load(std::memory_order_relaxed);
      if (offset != 0.0f) {
        if (std::bit_cast<std::uint32_t>(offset) != std::bit_cast<std::uint32_t>(last_offset)) {
          last_offset = offset;
          last_factor = std::exp2(offset / 12.0f);
        }
        frequency = frequency * last_factor;
      }
      phase = phase + frequency * TAU / sr;
    }
  }
  phase_ = phase;
  noise_state_ = noise_state;
}

void Voice::finish(const Block& block, std::span<float> out) {
  const float sr = static_cast<float>(sample_rate_);
  const float noise_level = sound.noise;
  const float distortion = sound.distortion;
  const float volume = sound.volume;
  const std::uint64_t start = counter_;
  const float cutoff_base = filter_cutoff_;
  const float env_amount = filter_env_amount_;
  const std::uint64_t env_length = filter_env_length_;
  const float env_frames = as_float(env_length);
  float filter_state = filter_state_;
  // The filter coefficient of the last envelope value, which holds once the
  // filter's envelope has run out.
  bool have_coefficient = false;
  float last_e = 0.0f;
  float coefficient = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = noise_level * block.noise[i] + block.sum[i];
    if (distortion > 0.0f) x = std::tanh(x * (distortion + 1.0f));
    float y = block.tremolo[i] * (block.gain[i] * x) * volume;
    if (cells_) y *= cells_->gain.load(std::memory_order_relaxed);
    y = y * block.level[i] * 0.5f;

    if (cutoff_base > 0.0f) {
      const std::uint64_t n = start + i;
      // Past the envelope's length nf / length is at least 1, so e is 0.
      const float e = n >= env_length ? 0.0f : 1.0f - lesser(as_float(n) / env_frames, 1.0f);
      if (!have_coefficient || std::bit_cast<std::uint32_t>(e) != std::bit_cast<std::uint32_t>(last_e)) {
        have_coefficient = true;
        last_e = e;
        const float cutoff = greater(0.0f, cutoff_base + env_amount * shaped(filter_env_curve_, e));
        coefficient = 1.0f - std::exp(-TAU * cutoff / sr);
      }
      filter_state = filter_state + (y - filter_state) * coefficient;
      y = filter_state;
    }
    out[i] = y;
  }
  filter_state_ = filter_state;
}

}  // namespace melodrix::synth
