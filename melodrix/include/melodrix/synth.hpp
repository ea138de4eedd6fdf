#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/system/source.hpp"

// The engine's synthesiser: one note of a Sound as a stream of mono samples
// at 44,100 Hz.
namespace melodrix::synth {

inline constexpr std::uint32_t SAMPLE_RATE = 44100;

// One cycle of a wave; entry i holds the wave at 2π·i/len.
using Table = std::vector<float>;
// The harmonic tables of one voice, shared by every voice of a sound.
using SharedTables = std::shared_ptr<const std::vector<Table>>;

// The angle less its whole turns, with the angle's sign: exactly
// std::fmod(angle, TAU), bit for bit, at a fraction of its cost.
float wrap_tau(float angle);

// The table read at a phase angle: wrapped into one cycle, linearly
// interpolated between neighbouring entries, wrapping from the last entry to
// the first. An empty table reads 0.
float table_sample(std::span<const float> table, float phase);

namespace detail {

// A harmonic's phase: the voice's phase times the multiplier, held to
// `steps` levels per cycle when there are steps.
float harmonic_phase(float multiplier, float phase, std::uint32_t steps);

// Adds weight x the table read (as table_sample reads) at each phase's
// harmonic phase to the sum of the same index. With `wide`, eight reads go
// at once where the processor can: the same samples, bit for bit.
void add_table_reads(std::span<const float> table, float multiplier, std::uint32_t steps, float weight,
                     std::span<const float> phases, std::span<float> sums, bool wide = true);

}  // namespace detail

// Seconds as a sample count at 44,100 Hz: the integer part of seconds x
// 44,100 in single precision, saturating (negative and NaN give 0).
std::uint64_t seconds_to_samples(float seconds);

// The hold length of a one-shot voice: the integer part of (nanos / 1e9 +
// seconds) x 44,100 in double precision, saturating.
std::uint64_t duration_to_samples(Duration duration);

// The cells a sustained voice shares with its handle.
struct VoiceCells {
  std::atomic<bool> release{false};
  std::atomic<float> pitch{1.0f};
  std::atomic<float> gain{1.0f};
};

// Steers a sustained voice from any thread; the voice reads the cells once
// per sample. Harmless after the voice is gone.
class VoiceHandle {
 public:
  explicit VoiceHandle(std::shared_ptr<VoiceCells> cells) : cells_(std::move(cells)) {}

  // Starts the fade-out at the voice's next sample.
  void release() const;
  // A frequency factor; 1 leaves the pitch as it is.
  void set_pitch(float factor) const;
  // An amplitude factor.
  void set_gain(float gain) const;

 private:
  std::shared_ptr<VoiceCells> cells_;
};

class Voice final : public system::Source {
 public:
  // A one-shot voice: pitch curve (0, frequency), volume curve (0, 1), no
  // tables (only the noise sounds until tables are given), the envelope and
  // filter lengths from the sound, the hold length from the duration.
  Voice(song::sound::Sound sound, float frequency, Duration duration);

  // A voice that holds until its handle releases it, then fades over the
  // longest of its decay, its release and 15 ms.
  static std::pair<Voice, VoiceHandle> sustained(song::sound::Sound sound, float frequency);

  // The voice with its harmonic tables replaced: table k serves harmonic k.
  Voice with_tables(std::vector<Table> tables) &&;
  Voice with_shared_tables(SharedTables tables) &&;
  // The voice with both low-frequency oscillator tables replaced.
  Voice with_lfo_tables(Table vibrato, Table tremolo) &&;

  // The next sample, or nothing once ended (and ever after).
  std::optional<float> next() override;
  std::uint16_t channels() const override { return 1; }
  std::uint32_t sample_rate() const override { return sample_rate_; }
  // (hold + release) / 44,100 s for a one-shot voice; none when sustained.
  std::optional<Duration> total_duration() const override;
  std::size_t fill(std::span<float> out) override;

  // The record, which voice builders fill directly.
  song::sound::Sound sound;
  std::vector<song::WavePoint> pitch_curve;   // y in Hz, x over the note 0..1
  std::vector<song::WavePoint> volume_curve;  // y a level factor
  SharedTables tables;                        // may be null: every harmonic silent
  Table vibrato_table;
  Table tremolo_table;
  std::uint64_t hold_length = 0;

  std::uint64_t sample_counter() const { return counter_; }
  bool is_sustained() const { return sustained_; }

 private:
  // The most samples rendered in one step.
  static constexpr std::size_t BLOCK = 256;
  struct Block;
  class Controls;
  class Output;

  // Checks for the end and the release as each sample would, and gives how
  // many of `wanted` samples render in one step: 0 once ended.
  std::size_t begin_run(std::size_t wanted);
  // The length of a one-shot voice's step from sample `from`: at most
  // `wanted` and BLOCK, 0 at the end.
  std::size_t one_shot_run(std::uint64_t from, std::size_t wanted) const;
  // Renders a step of `run` samples into the front of out and, for a one-shot
  // voice, the steps after it while out has room; gives the samples written.
  std::size_t render_from(std::size_t run, std::span<float> out);
  // The weighted harmonics at the phases of the samples from `start` on.
  void sum_harmonics(std::uint64_t start, std::span<const float> phases, std::span<float> sums) const;

  std::uint32_t sample_rate_ = SAMPLE_RATE;
  std::uint64_t counter_ = 0;
  std::uint64_t attack_length_ = 0;
  std::uint64_t decay_length_ = 0;
  std::uint64_t release_length_ = 0;
  std::uint64_t filter_env_length_ = 0;
  float filter_cutoff_ = 0.0f;
  float filter_env_amount_ = 0.0f;
  song::CurveKind filter_env_curve_;
  float phase_ = 0.0f;
  std::uint32_t noise_state_ = 0x12345678u;
  float filter_state_ = 0.0f;
  bool sustained_ = false;
  bool released_ = false;
  bool ended_ = false;
  std::uint64_t release_start_ = 0;
  std::uint64_t release_fade_length_ = 0;
  std::shared_ptr<VoiceCells> cells_;
};

}  // namespace melodrix::synth
