/*
 * Sample sources as pull streams of interleaved floats: `next` yields one sample or nothing at the
 * end, and `fill` writes a batch. BufferSource plays a vector, Delayed puts whole frames of
 * silence before another source, and ChannelGains reduces each input frame to one value and
 * spreads it over output channels by gain. Sources that don't override seeking refuse it.
 */
#include "melodrix/system/source.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scalars/convert.hpp"

namespace melodrix::system {

bool Source::try_seek(Duration) { return false; }

// Stops at the first missing sample and returns how many were written; the rest of `out` is left
// as it was.
std::size_t Source::fill(std::span<float> out) {
  std::size_t written = 0;
  while (written < out.size()) {
    const std::optional<float> sample = next();
    if (!sample) break;
    out[written++] = *sample;
  }
  return written;
}

BufferSource::BufferSource(std::uint16_t channels, std::uint32_t sample_rate, std::vector<float> samples)
    : channels_(channels), sample_rate_(sample_rate), samples_(std::move(samples)) {}

std::optional<float> BufferSource::next() {
  if (position_ >= samples_.size()) return std::nullopt;
  return samples_[position_++];
}

std::optional<Duration> BufferSource::total_duration() const {
  // Zero channels or a zero rate give a zero duration instead of a division by zero.
  if (channels_ == 0 || sample_rate_ == 0) return Duration{};
  // A trailing partial frame is dropped. For example, 100000 stereo samples at 48000 Hz make 50000
  // frames: 1 s plus 2000 × 10^9 / 48000 = 41666666 ns.
  const std::size_t frames = samples_.size() / channels_;
  return Duration{frames / sample_rate_,
                  static_cast<std::uint32_t>((frames % sample_rate_) * 1'000'000'000u / sample_rate_)};
}

bool BufferSource::try_seek(Duration position) {
  // The position is floored to a whole frame and multiplied by the channel count, so playback
  // resumes on channel 0. For example, 1.5 s at 48000 Hz stereo gives sample 144000. A position
  // past the end clamps to the end, and the seek still succeeds.
  const double frame = std::floor(position.as_secs_f64() * static_cast<double>(sample_rate_));
  const std::uint64_t sample = scalars::saturate<std::uint64_t>(frame * static_cast<double>(channels_));
  position_ = static_cast<std::size_t>(std::min<std::uint64_t>(sample, samples_.size()));
  return true;
}

std::size_t BufferSource::fill(std::span<float> out) {
  // `position_` never exceeds the buffer size, because both `next` and `try_seek` keep it in
  // range, so this subtraction cannot wrap.
  const std::size_t count = std::min(out.size(), samples_.size() - position_);
  std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
  position_ += count;
  return count;
}

Delayed::Delayed(BoxedSource inner, Duration delay) : inner_(std::move(inner)), delay_(delay) {
  // Whole frames of silence, so that the source's first sample still falls
  // on the first channel.
  const std::uint64_t frames =
      scalars::saturate<std::uint64_t>(delay.as_secs_f64() * static_cast<double>(inner_->sample_rate()));
  // If frames × channels would overflow, the count saturates instead. For example, 0.25 s at 44100
  // Hz stereo gives 11025 frames, which is 22050 zero samples. A source with zero channels gets no
  // silence.
  const std::uint64_t channels = inner_->channels();
  silent_left_ = channels != 0 && frames > std::numeric_limits<std::uint64_t>::max() / channels
                     ? std::numeric_limits<std::uint64_t>::max()
                     : frames * channels;
}

std::optional<float> Delayed::next() {
  if (silent_left_ > 0) {
    --silent_left_;
    return 0.0f;
  }
  return inner_->next();
}

std::optional<Duration> Delayed::total_duration() const {
  // An unknown inner length stays unknown.
  const std::optional<Duration> inner = inner_->total_duration();
  if (!inner) return std::nullopt;
  // Nanoseconds carry into seconds: 0.7 s + 0.6 s gives 1.3 × 10^9 ns, which is one extra second
  // and 300000000 ns. A wrapped seconds sum saturates to the largest Duration.
  std::uint64_t nanos = static_cast<std::uint64_t>(inner->nanos) + delay_.nanos;
  std::uint64_t seconds = inner->seconds + delay_.seconds + nanos / 1'000'000'000u;
  if (seconds < inner->seconds) return Duration{std::numeric_limits<std::uint64_t>::max(), 999'999'999u};
  return Duration{seconds, static_cast<std::uint32_t>(nanos % 1'000'000'000u)};
}

ChannelGains::ChannelGains(BoxedSource inner, std::vector<float> gains)
    : inner_(std::move(inner)), gains_(std::move(gains)) {}

// At the start of each output frame, one whole input frame is read (at least one sample, even for
// zero channels) and averaged. Each output channel then gets that value times its gain. With
// stereo input (0.4, 0.2) and gains {1, 0.5}, the outputs are 0.3 and 0.15. Empty gains, or an
// input that ends mid-frame, end the stream.
std::optional<float> ChannelGains::next() {
  if (gains_.empty()) return std::nullopt;
  if (channel_ == 0) {
    const std::uint16_t in = std::max<std::uint16_t>(inner_->channels(), 1);
    float sum = 0.0f;
    for (std::uint16_t c = 0; c < in; ++c) {
      const std::optional<float> sample = inner_->next();
      if (!sample) return std::nullopt;
      sum += *sample;
    }
    value_ = in == 1 ? sum : sum / static_cast<float>(in);
  }
  const float out = value_ * gains_[channel_];
  // The channel index wraps after the last gain, so the next call reads a new input frame.
  channel_ = channel_ + 1 == gains_.size() ? 0 : channel_ + 1;
  return out;
}

}  // namespace melodrix::system
