#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "melodrix/duration.hpp"

// The audio source contract and the small sources and adapters the engine
// plays through its sound systems.
namespace melodrix::system {

// A stream of 32-bit float samples, interleaved by channel, pulled one at a
// time by exactly one thread at a time. The channel count and sample rate
// stay fixed for the life of a source.
class Source {
 public:
  virtual ~Source() = default;

  // The next sample, or nothing once the source has ended.
  virtual std::optional<float> next() = 0;
  virtual std::uint16_t channels() const = 0;
  virtual std::uint32_t sample_rate() const = 0;
  // The whole length, when known.
  virtual std::optional<Duration> total_duration() const = 0;
  // The number of samples before the format could change, when fixed.
  virtual std::optional<std::size_t> current_span_len() const { return std::nullopt; }
  // Moves the read position; false when the source cannot seek.
  virtual bool try_seek(Duration position);

  // Writes the next samples into `out`, as many as fit or as remain; returns
  // how many were written (fewer than out.size() only at the end).
  virtual std::size_t fill(std::span<float> out);

 protected:
  Source() = default;
  Source(const Source&) = default;
  Source(Source&&) = default;
  Source& operator=(const Source&) = default;
  Source& operator=(Source&&) = default;
};

using BoxedSource = std::unique_ptr<Source>;

// Samples held in memory.
class BufferSource final : public Source {
 public:
  BufferSource(std::uint16_t channels, std::uint32_t sample_rate, std::vector<float> samples);

  std::optional<float> next() override;
  std::uint16_t channels() const override { return channels_; }
  std::uint32_t sample_rate() const override { return sample_rate_; }
  std::optional<Duration> total_duration() const override;
  std::optional<std::size_t> current_span_len() const override { return samples_.size() - position_; }
  // Moves to the first sample of the frame at that time (the end when past
  // it).
  bool try_seek(Duration position) override;
  std::size_t fill(std::span<float> out) override;

  const std::vector<float>& samples() const { return samples_; }

 private:
  std::uint16_t channels_;
  std::uint32_t sample_rate_;
  std::vector<float> samples_;
  std::size_t position_ = 0;
};

// A source preceded by silence: delay x rate whole frames (truncated) of
// zero samples, then the source itself.
class Delayed final : public Source {
 public:
  Delayed(BoxedSource inner, Duration delay);

  std::optional<float> next() override;
  std::uint16_t channels() const override { return inner_->channels(); }
  std::uint32_t sample_rate() const override { return inner_->sample_rate(); }
  // The inner duration grown by the delay.
  std::optional<Duration> total_duration() const override;

 private:
  BoxedSource inner_;
  Duration delay_;
  std::uint64_t silent_left_;
};

// One channel per gain from a source of any channel count: each frame of the
// source is averaged to one value, and output channel c is that value times
// gains[c]. A mono voice with two gains becomes a panned stereo source.
class ChannelGains final : public Source {
 public:
  ChannelGains(BoxedSource inner, std::vector<float> gains);

  std::optional<float> next() override;
  std::uint16_t channels() const override { return static_cast<std::uint16_t>(gains_.size()); }
  std::uint32_t sample_rate() const override { return inner_->sample_rate(); }
  std::optional<Duration> total_duration() const override { return inner_->total_duration(); }

 private:
  BoxedSource inner_;
  std::vector<float> gains_;
  std::size_t channel_ = 0;  // the next output channel of the current frame
  float value_ = 0.0f;       // the current frame's averaged value
};

}  // namespace melodrix::system
