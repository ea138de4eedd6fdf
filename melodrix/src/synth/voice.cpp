/*
 * Renders a synthesised voice in blocks of samples. fill takes runs from begin_run and hands them
 * to render_from, where Controls steps the phase and works out envelope, tremolo, noise and volume
 * level into a Block, sum_harmonics adds the harmonics at those phases, and Output mixes,
 * distorts, scales and filters them. A one-shot voice lasts its hold plus release; a sustained
 * voice lasts until its VoiceHandle, sharing atomic cells with it, asks for release and the fade
 * ends. Phase, noise and filter state live in the Voice between calls and are stored back after
 * each render.
 */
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

// A hold that a sustained voice never reaches.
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

// Relaxed stores: the voice reads each cell on its own at every sample, and no other memory is
// ordered by them.
void VoiceHandle::release() const { cells_->release.store(true, std::memory_order_relaxed); }

void VoiceHandle::set_pitch(float factor) const { cells_->pitch.store(factor, std::memory_order_relaxed); }

void VoiceHandle::set_gain(float gain) const { cells_->gain.store(gain, std::memory_order_relaxed); }

// Pitch and volume start as one-point curves, so a plain voice keeps one frequency and full level;
// envelope lengths become sample counts once here.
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
  // The fade after release lasts the longest of decay, release and MIN_RELEASE_FADE samples, so
  // even a sound with neither still fades over MIN_RELEASE_FADE samples.
  voice.release_fade_length_ = std::max({voice.decay_length_, voice.release_length_, MIN_RELEASE_FADE});
  // The cells are shared with the handle, so each can outlive or be moved apart from the other.
  voice.cells_ = std::make_shared<VoiceCells>();
  VoiceHandle handle(voice.cells_);
  return {std::move(voice), std::move(handle)};
}

Voice Voice::with_tables(std::vector<Table> new_tables) && {
  // The tables are held as one shared const vector; copies of the voice share them.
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
  // A sustained voice has no end known in advance.
  if (sustained_) return std::nullopt;
  const double samples = static_cast<double>(scalars::saturating_add(hold_length, release_length_));
  return Duration::saturating_from_secs_f64(samples / static_cast<double>(sample_rate_));
}

std::optional<float> Voice::next() {
  float y = 0.0f;
  // One sample through fill; nothing written means the voice has ended.
  if (fill(std::span(&y, 1)) == 0) return std::nullopt;
  return y;
}

std::size_t Voice::fill(std::span<float> out) {
  std::size_t written = 0;
  while (written < out.size()) {
    // begin_run runs first, since it may latch a release that the Controls built in render_from
    // then read.
    const std::size_t run = begin_run(out.size() - written);
    if (run == 0) break;
    // render_from may go on past run into further runs of a one-shot voice, up to the end of out,
    // and returns all it wrote.
    written += render_from(run, out.subspan(written));
  }
  return written;
}

std::size_t Voice::one_shot_run(std::uint64_t from, std::size_t wanted) const {
  const std::uint64_t end = scalars::saturating_add(hold_length, release_length_);
  if (from >= end) return 0;
  // With hold 1000 and release 200, from 1150 and wanted 512 gives 50 samples when BLOCK is at
  // least 50; from 1200 gives 0.
  return static_cast<std::size_t>(std::min<std::uint64_t>({wanted, BLOCK, end - from}));
}

std::size_t Voice::begin_run(std::size_t wanted) {
  // Once ended, a voice stays ended.
  if (ended_) return 0;
  if (!sustained_) {
    const std::size_t run = one_shot_run(counter_, wanted);
    if (run == 0) ended_ = true;
    return run;
  }
  // A steered voice reads its cells at every sample, so it runs one at a
  // time.
  if (released_) {
    // Samples since the release was latched; the fade ends the voice after release_fade_length_ of
    // them.
    const std::uint64_t since = counter_ >= release_start_ ? counter_ - release_start_ : 0;
    if (since >= release_fade_length_) {
      ended_ = true;
      return 0;
    }
  } else if (cells_ && cells_->release.load(std::memory_order_relaxed)) {
    // Latched at the current sample, so the fade starts with the sample rendered next.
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
  // The phase at each sample's start, in radians and unwrapped; the table reads wrap it.
  std::array<float, BLOCK> phase;
  std::array<float, BLOCK> sum;
  std::array<float, BLOCK> gain;
  std::array<float, BLOCK> tremolo;
  std::array<float, BLOCK> noise;
  std::array<float, BLOCK> level;
};

// Works out, sample by sample, the phase (stepping it on) and the controls
// that do not depend on the harmonics: envelope, tremolo, noise and volume
// curve. It holds the voice's numbers and state in its own members, which
// the stores into a block cannot touch; store() hands the state back.
class Voice::Controls {
 public:
  // Copies what it needs when built, so one Controls serves one render_from call and sees the
  // voice as it was then.
  explicit Controls(const Voice& voice)
      : voice_(voice),
        sr_(static_cast<float>(voice.sample_rate_)),
        sustain_(voice.sound.sustain),
        noise_level_(voice.sound.noise),
        tremolo_depth_(voice.sound.tremolo.depth),
        tremolo_rate_(voice.sound.tremolo.rate),
        attack_curve_(voice.sound.attack.curve),
        decay_curve_(voice.sound.decay.curve),
        release_curve_(voice.sound.release.curve),
        fade_curve_(voice.sound.release.duration > 0.0f ? voice.sound.release.curve : voice.sound.decay.curve),
        attack_length_(voice.attack_length_),
        decay_length_(voice.decay_length_),
        hold_(voice.hold_length),
        release_length_(voice.release_length_),
        release_start_(voice.release_start_),
        sustained_(voice.sustained_),
        released_(voice.released_),
        attack_frames_(as_float(attack_length_)),
        decay_frames_(as_float(decay_length_)),
        hold_frames_(as_float(hold_)),
        release_frames_(as_float(release_length_)),
        fade_frames_(as_float(voice.release_fade_length_)),
        decay_offset_(decay_frames_ - hold_frames_),
        steady_volume_(voice.volume_curve.size() <= 1),
        steady_level_(song::sample_envelope(voice.volume_curve, 0.0f)),
        sliding_(voice.sound.slide_time > 0.0f),
        vibrating_(voice.sound.vibrato.depth > 0.0f && !voice.vibrato_table.empty()),
        stepping_(!voice.sound.arpeggio.offsets.empty() && voice.sound.arpeggio.rate > 0.0f),
        steady_pitch_(voice.pitch_curve.size() <= 1 && !sliding_ && !vibrating_ && !stepping_ && !voice.cells_),
        step_(song::sample_envelope(voice.pitch_curve, 0.0f) * TAU / sr_),
        phase_(voice.phase_),
        noise_state_(voice.noise_state_) {}

  // Sample start + i into slot i of the block. Inlined into the loops, so
  // that the phase stays in a register from sample to sample.
  [[gnu::always_inline]] void step(Block& block, std::uint64_t start, std::size_t i) {
    const std::uint64_t n = start + i;
    const float nf = as_float(n);
    block.phase[i] = phase_;
    block.gain[i] = lesser(attack(n, nf), envelope(n, nf)) * sustain_;
    block.tremolo[i] = tremolo(nf);
    block.noise[i] = noise();
    block.level[i] = steady_volume_ ? steady_level_ : song::sample_envelope(voice_.volume_curve, position(nf));
    // The phase moves on after its slot is filled; a steady pitch adds the same step each sample,
    // so 480 Hz at 48000 samples a second adds TAU/100.
    phase_ = phase_ + (steady_pitch_ ? step_ : frequency(nf) * TAU / sr_);
  }

  void store(Voice& voice) const {
    voice.phase_ = phase_;
    voice.noise_state_ = noise_state_;
  }

 private:
  // Where sample nf falls in the note, 0..1.
  float position(float nf) const { return hold_ == 0 ? 0.0f : nf / hold_frames_; }

  float attack(std::uint64_t n, float nf) const {
    // A zero attack length makes every sample full.
    return n >= attack_length_ ? 1.0f : shaped(attack_curve_, nf / attack_frames_);
  }

  float envelope(std::uint64_t n, float nf) const {
    if (sustained_) {
      if (!released_) return 1.0f;
      // Counted from the sample where the release was latched; the fade falls linearly from 1 to 0
      // over fade_frames_ before shaping.
      const float since = as_float(n - release_start_);
      return shaped(fade_curve_, greater(0.0f, 1.0f - since / fade_frames_));
    }
    float decay = 1.0f;
    if (decay_length_ != 0) {
      // The decay ends with the hold: with hold 1000 and decay 100 samples it starts at sample
      // 900, and at 950 until is 50, giving 1 - 50/100 = 0.5 before shaping.
      const float until = decay_offset_ + nf;
      if (until > 0.0f) decay = shaped(decay_curve_, greater(0.0f, 1.0f - until / decay_frames_));
    }
    float release = 1.0f;
    // After the hold the release falls from 1 to 0 over its length; when the sound has a decay,
    // that factor is already 0 from the end of the hold.
    if (n >= hold_ && release_length_ != 0) {
      release = shaped(release_curve_, greater(0.0f, 1.0f - as_float(n - hold_) / release_frames_));
    }
    return decay * release;
  }

  float tremolo(float nf) const {
    // A depth of zero, below zero or NaN leaves the level as it is.
    if (!(tremolo_depth_ > 0.0f)) return 1.0f;
    // Without a table the level is held at its mean, 1 - depth/2.
    if (voice_.tremolo_table.empty()) return 1.0f - tremolo_depth_ * 0.5f;
    const float angle = wrap_tau(tremolo_rate_ * TAU * (nf / sr_));
    const float m = table_sample(voice_.tremolo_table, angle);
    // A table value of -1 keeps full level and 1 lowers it by depth: depth 0.4 swings between 1
    // and 0.6.
    return 1.0f - tremolo_depth_ * (0.5f * m + 0.5f);
  }

  float noise() {
    if (!(noise_level_ > 0.0f)) return 0.0f;
    // A 32-bit linear congruential step that wraps on overflow; the top 16 bits scaled by 1/32768,
    // less 1, give a value from -1 up to just below 1.
    noise_state_ = noise_state_ * 1103515245u + 12345u;
    return static_cast<float>(noise_state_ >> 16) * (1.0f / 32768.0f) - 1.0f;
  }

  // The frequency of a pitch that is not steady.
  float frequency(float nf) {
    const song::sound::Sound& sound = voice_.sound;
    // The offsets below are in semitones on top of the pitch curve's frequency.
    float frequency = song::sample_envelope(voice_.pitch_curve, position(nf));
    float offset = 0.0f;
    // The slide adds slide_amount at the start and falls linearly to nothing over slide_time
    // seconds.
    if (sliding_) offset += greater(0.0f, 1.0f - (nf / sr_) / sound.slide_time) * sound.slide_amount;
    if (vibrating_) {
      const float angle = wrap_tau(nf / sr_ * sound.vibrato.rate * TAU);
      offset += sound.vibrato.depth * table_sample(voice_.vibrato_table, angle);
    }
    if (stepping_) {
      const std::vector<float>& steps = sound.arpeggio.offsets;
      const std::size_t index = scalars::saturate<std::size_t>(std::floor(sound.arpeggio.rate * nf / sr_));
      // The arpeggio steps rate times a second and wraps around its offsets: rate 8 with three
      // offsets repeats every 3/8 s.
      offset += steps[index % steps.size()];
    }
    if (voice_.cells_) frequency *= voice_.cells_->pitch.load(std::memory_order_relaxed);
    if (offset != 0.0f) {
      // The factor of the last offset, which often holds over many samples.
      if (std::bit_cast<std::uint32_t>(offset) != std::bit_cast<std::uint32_t>(last_offset_)) {
        last_offset_ = offset;
        // The factor is 2^(offset/12), so 12 semitones double the frequency.
        last_factor_ = std::exp2(offset / 12.0f);
      }
      frequency = frequency * last_factor_;
    }
    return frequency;
  }

  const Voice& voice_;
  const float sr_;
  const float sustain_;
  const float noise_level_;
  const float tremolo_depth_;
  const float tremolo_rate_;
  const song::CurveKind attack_curve_;
  const song::CurveKind decay_curve_;
  const song::CurveKind release_curve_;
  // The curve of a sustained voice's fade after release: the release curve when the release has a
  // duration, else the decay curve.
  const song::CurveKind fade_curve_;
  const std::uint64_t attack_length_;
  const std::uint64_t decay_length_;
  const std::uint64_t hold_;
  const std::uint64_t release_length_;
  const std::uint64_t release_start_;
  const bool sustained_;
  const bool released_;
  const float attack_frames_;
  const float decay_frames_;
  const float hold_frames_;
  const float release_frames_;
  const float fade_frames_;
  const float decay_offset_;
  const bool steady_volume_;
  const float steady_level_;
  const bool sliding_;
  const bool vibrating_;
  const bool stepping_;
  // No change per sample: a one-point pitch curve, no slide, vibrato or arpeggio, and no handle
  // that could change the pitch.
  const bool steady_pitch_;
  const float step_;
  float phase_;
  std::uint32_t noise_state_;
  float last_offset_ = 0.0f;
  float last_factor_ = 1.0f;
};

// Turns a block's sums and controls into output samples: noise, distortion,
// the controls, and the filter, whose state it holds until store().
class Voice::Output {
 public:
  explicit Output(const Voice& voice)
      : voice_(voice),
        sr_(static_cast<float>(voice.sample_rate_)),
        noise_level_(voice.sound.noise),
        distortion_(voice.sound.distortion),
        volume_(voice.sound.volume),
        cutoff_(voice.filter_cutoff_),
        env_amount_(voice.filter_env_amount_),
        env_length_(voice.filter_env_length_),
        env_frames_(as_float(env_length_)),
        env_curve_(voice.filter_env_curve_),
        filter_state_(voice.filter_state_) {}

  // The output of sample start + i from slot i of the block.
  [[gnu::always_inline]] float step(const Block& block, std::uint64_t start, std::size_t i) {
    // Noise is added before distortion, so it is shaped too.
    float x = noise_level_ * block.noise[i] + block.sum[i];
    // Distortion d drives tanh at d + 1 times the signal: d 2 triples it.
    if (distortion_ > 0.0f) x = std::tanh(x * (distortion_ + 1.0f));
    float y = block.tremolo[i] * (block.gain[i] * x) * volume_;
    if (voice_.cells_) y *= voice_.cells_->gain.load(std::memory_order_relaxed);
    // The volume curve's level and a fixed half scale come last before the filter.
    y = y * block.level[i] * 0.5f;
    // No cutoff, or a NaN one, leaves the signal unfiltered.
    if (!(cutoff_ > 0.0f)) return y;
    const std::uint64_t n = start + i;
    // Past the envelope's length nf / length is at least 1, so e is 0.
    const float e = n >= env_length_ ? 0.0f : 1.0f - lesser(as_float(n) / env_frames_, 1.0f);
    // The coefficient of the last envelope value, which holds once the
    // envelope has run out.
    if (!have_coefficient_ || std::bit_cast<std::uint32_t>(e) != std::bit_cast<std::uint32_t>(last_e_)) {
      have_coefficient_ = true;
      last_e_ = e;
      // The cutoff moves from cutoff_ + env_amount_ at the start to cutoff_ once the envelope is
      // spent, never below 0.
      const float cutoff = greater(0.0f, cutoff_ + env_amount_ * shaped(env_curve_, e));
      // The coefficient of a one-pole low-pass: 0 at a cutoff of 0, which holds the output still,
      // and nearer 1 as the cutoff rises.
      coefficient_ = 1.0f - std::exp(-TAU * cutoff / sr_);
    }
    filter_state_ = filter_state_ + (y - filter_state_) * coefficient_;
    return filter_state_;
  }

  void store(Voice& voice) const { voice.filter_state_ = filter_state_; }

 private:
  const Voice& voice_;
  const float sr_;
  const float noise_level_;
  const float distortion_;
  const float volume_;
  const float cutoff_;
  const float env_amount_;
  const std::uint64_t env_length_;
  const float env_frames_;
  const song::CurveKind env_curve_;
  float filter_state_;
  bool have_coefficient_ = false;
  float last_e_ = 0.0f;
  float coefficient_ = 0.0f;
};

std::size_t Voice::render_from(std::size_t run, std::span<float> out) {
  // Both read the voice's state now; store() hands it back at the end, and nothing else touches it
  // in between.
  Controls controls(*this);
  Output output(*this);
  std::array<Block, 2> blocks;
  Block* current = &blocks[0];
  Block* next = &blocks[1];
  // The first block's controls are worked out before the loop; every later block's come beside the
  // previous block's output.
  for (std::size_t i = 0; i < run; ++i) controls.step(*current, counter_, i);
  std::size_t written = 0;
  while (true) {
    sum_harmonics(counter_, std::span<const float>(current->phase.data(), run), std::span(current->sum.data(), run));
    // The next block's controls are worked out beside this block's output,
    // so that the chain of phase additions and the filter's chain run side
    // by side. A steered voice goes one sample at a time.
    const std::uint64_t next_start = counter_ + run;
    // A sustained voice renders one run only; a one-shot voice goes on while out has room past
    // this run and the voice has samples left.
    const std::size_t next_run = sustained_ ? 0 : one_shot_run(next_start, out.size() - written - run);
    const std::size_t both = std::min(run, next_run);
    std::size_t i = 0;
    for (; i < both; ++i) {
      out[written + i] = output.step(*current, counter_, i);
      controls.step(*next, next_start, i);
    }
    for (; i < run; ++i) out[written + i] = output.step(*current, counter_, i);
    // Each sample's controls and output still come in sample order, whatever the two run lengths,
    // which the phase, noise and filter state carried over need.
    for (; i < next_run; ++i) controls.step(*next, next_start, i);
    counter_ = next_start;
    written += run;
    if (next_run == 0) break;
    // The two blocks swap roles, so the one just filled becomes current.
    std::swap(current, next);
    run = next_run;
  }
  controls.store(*this);
  output.store(*this);
  return written;
}

void Voice::sum_harmonics(std::uint64_t start, std::span<const float> phases, std::span<float> sums) const {
  std::fill(sums.begin(), sums.end(), 0.0f);
  const bool sweeping = sound.duty_sweep != 0.0f;
  const std::size_t table_count = tables ? tables->size() : 0;
  for (std::size_t k = 0; k < sound.harmonics.size(); ++k) {
    const song::sound::Harmonic& harmonic = sound.harmonics[k];
    const float weight = harmonic.weight;
    // A harmonic with a duty and a nonzero sweep is a pulse wave built here, not read from a
    // table: duty 0.25 with sweep 0.5 has width 0.5 halfway through the hold, and each sample adds
    // weight while its cycle position is below the width, minus weight after.
    if (sweeping && harmonic.duty > 0.0f) {
      for (std::size_t i = 0; i < sums.size(); ++i) {
        const float nf = as_float(start + i);
        const float progress = hold_length != 0 ? scalars::min(nf / as_float(hold_length), 1.0f) : 0.0f;
        const float width = scalars::clamp(harmonic.duty + sound.duty_sweep * progress, 0.0f, 1.0f);
        const float cycles = detail::harmonic_phase(harmonic.multiplier, phases[i], sound.steps) / TAU;
        const float f = cycles - std::trunc(cycles);
        sums[i] += f < width ? weight : -weight;
      }
    } else if (k < table_count) {
      // Harmonic k reads table k; a harmonic with no table adds nothing.
      detail::add_table_reads((*tables)[k], harmonic.multiplier, sound.steps, weight, phases, sums);
    }
  }
}

}  // namespace melodrix::synth
