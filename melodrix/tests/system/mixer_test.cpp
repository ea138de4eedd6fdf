/*
 * Tests of the mixer and its sources: summing several sources over successive fills, channel-count
 * conversion, resampling, and the Delayed and ChannelGains adapters. They also cover sinks that
 * queue sources under pause, volume, speed, seek and stop controls. Each fill call pulls from
 * every added source, and the output is silence once the sources run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "melodrix/system/mixer.hpp"
#include "melodrix/system/source.hpp"

namespace {

using melodrix::Duration;
using melodrix::system::BufferSource;
using melodrix::system::ChannelGains;
using melodrix::system::Delayed;
using melodrix::system::Mixer;

std::unique_ptr<BufferSource> buffer(std::vector<float> samples, std::uint16_t channels = 1,
                                     std::uint32_t rate = 44100) {
  return std::make_unique<BufferSource>(channels, rate, std::move(samples));
}

std::vector<float> ramp(std::size_t n, float start = 0.0f) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = start + static_cast<float>(i);
  return v;
}

std::vector<float> pull(Mixer& mixer, std::size_t frames) {
  // Prefilling with -99 makes any position that fill leaves unwritten show up in the comparison.
  std::vector<float> out(frames * mixer.channels(), -99.0f);
  mixer.fill(out);
  return out;
}

TEST(Mixer, SumsSourcesAcrossBlocksWithoutLoss) {
  Mixer mixer(2, 44100);
  mixer.add(buffer(ramp(5, 1.0f)));            // mono: both channels
  mixer.add(buffer({10, 20, 30, 40}, 2));      // stereo: two frames
  std::vector<float> out = pull(mixer, 2);
  const std::vector<float> more = pull(mixer, 5);
  out.insert(out.end(), more.begin(), more.end());
  // The mono ramp feeds both channels and the stereo buffer adds to its first two frames (1+10,
  // 1+20, 2+30, 2+40); the second fill continues from frame 3, so no sample is lost between calls.
  EXPECT_EQ(out, (std::vector<float>{11, 21, 32, 42, 3, 3, 4, 4, 5, 5, 0, 0, 0, 0}));
  EXPECT_EQ(pull(mixer, 1), (std::vector<float>{0, 0}));
}

TEST(Mixer, ConvertsChannelCounts) {
  Mixer mono(1, 44100);
  mono.add(buffer({1, 3, 2, 6}, 2));
  // Stereo to mono averages each frame, (1+3)/2 and (2+6)/2, while stereo to four channels repeats
  // the pair.
  EXPECT_EQ(pull(mono, 3), (std::vector<float>{2, 4, 0}));

  Mixer quad(4, 44100);
  quad.add(buffer({1, 2}, 2));
  EXPECT_EQ(pull(quad, 1), (std::vector<float>{1, 2, 1, 2}));
}

TEST(Mixer, ResamplesToTheOutputRate) {
  Mixer mixer(1, 44100);
  mixer.add(buffer({0, 1, 2, 3}, 1, 22050));
  // Four frames at half the rate last eight output frames; the last one
  // holds for its whole length.
  EXPECT_EQ(pull(mixer, 9), (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3, 0}));
}

TEST(Sink, QueuePlaysInOrderUnderItsControls) {
  Mixer mixer(1, 44100);
  melodrix::system::Sink sink = mixer.create_sink();
  sink.append(buffer({1, 2, 3}));
  sink.append(buffer({4, 5}));
  EXPECT_EQ(sink.len(), 2u);
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{1, 2}));
  sink.pause();
  EXPECT_TRUE(sink.is_paused());
  // Paused output is silence and the queue does not advance, so playback resumes at 3.
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0, 0}));
  sink.play();
  sink.set_volume(0.5f);
  // Volume 0.5 scales 3, 4 and 5 to 1.5, 2 and 2.5.
  EXPECT_EQ(pull(mixer, 4), (std::vector<float>{1.5f, 2, 2.5f, 0}));
  EXPECT_EQ(sink.len(), 0u);
  EXPECT_TRUE(sink.empty());

  // An empty sink waits for more.
  sink.append(buffer({8}));
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{4, 0}));
}

TEST(Sink, SpeedSeekAndStop) {
  Mixer mixer(1, 44100);
  melodrix::system::Sink sink = mixer.create_sink();
  sink.set_speed(2.0f);
  sink.append(buffer(ramp(8)));
  // Speed 2 takes every second sample; speed 0.5 adds halfway steps and holds the last value;
  // speed 0 outputs silence and leaves the source queued.
  EXPECT_EQ(pull(mixer, 5), (std::vector<float>{0, 2, 4, 6, 0}));
  sink.set_speed(0.5f);
  sink.append(buffer(ramp(3)));
  EXPECT_EQ(pull(mixer, 7), (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2, 0}));
  sink.set_speed(0.0f);
  sink.append(buffer(ramp(3)));
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0, 0}));
  EXPECT_EQ(sink.len(), 1u);

  sink.set_speed(1.0f);
  sink.append(buffer(ramp(44100)));
  sink.stop();
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0, 0}));
  // stop empties the queue, and the sink ignores anything appended afterwards.
  EXPECT_EQ(sink.len(), 0u);
  sink.append(buffer(ramp(4)));  // a stopped sink plays nothing more
  EXPECT_EQ(sink.len(), 0u);
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0, 0}));

  melodrix::system::Sink seeking = mixer.create_sink();
  seeking.append(buffer(ramp(44100)));
  EXPECT_EQ(pull(mixer, 1), (std::vector<float>{0}));
  seeking.seek(Duration::from_millis(500));
  // Seeking 500 ms at 44100 Hz jumps to frame 22050.
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{22050, 22051}));
}

TEST(Mixer, HandsTheOutputOnlyFiniteSamples) {
  Mixer mixer(2, 44100);
  const float inf = std::numeric_limits<float>::infinity();
  mixer.add(buffer({NAN, 0.25f, inf, -inf, 0.5f, 0.5f}, 2));
  mixer.add(buffer({0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 2));
  // Non-finite sums are written as 0: NaN + 0.25 and ±inf + 0.25 give 0, while finite sums pass
  // through.
  EXPECT_EQ(pull(mixer, 3), (std::vector<float>{0, 0.5f, 0, 0, 0.75f, 0.75f}));
}

TEST(Sink, DroppingTheHandleStopsIt) {
  Mixer mixer(1, 44100);
  {
    melodrix::system::Sink sink = mixer.create_sink();
    sink.append(buffer(ramp(10, 1.0f)));
    EXPECT_EQ(pull(mixer, 1), (std::vector<float>{1}));
  }
  // Dropping the sink at the end of the scope stops its source.
  EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(Adapters, DelayAndChannelGains) {
  Delayed delayed(buffer({5, 6}, 2, 10), Duration::from_millis(200));
  std::vector<float> out;
  while (auto s = delayed.next()) out.push_back(*s);
  // At 10 frames per second, 200 ms is two stereo frames, or four zero samples, and the total
  // grows by the delay to 300 ms.
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0, 5, 6}));
  EXPECT_EQ(delayed.total_duration(), Duration::from_millis(300));
  // A delay of one and a half frames is one whole frame: a stereo source
  // keeps its left sample on the left.
  Delayed stereo(buffer({5, 6}, 2, 10), Duration::from_millis(150));
  out.clear();
  while (auto s = stereo.next()) out.push_back(*s);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 5, 6}));

  ChannelGains gains(buffer({2, 4}), {0.5f, 0.25f});
  EXPECT_EQ(gains.channels(), 2u);
  out.clear();
  while (auto s = gains.next()) out.push_back(*s);
  // A mono source gets one output channel per gain: 2 becomes 1 and 0.5, and 4 becomes 2 and 1.
  EXPECT_EQ(out, (std::vector<float>{1, 0.5f, 2, 1}));
}

}  // namespace
