/*
 * Checks the real-time mix. MixerLayer places its read position from a start frame and a loop
 * point. MasterMix sums layers and stingers under smoothed volumes into interleaved left/right
 * samples, soft-clips them and follows a loop region. At its handoff frame it waits for or swaps
 * in a replacement, and it publishes position and meters through SharedMix. Each next() call
 * yields one sample, left then right, and nullopt once the mix has ended. Tests drive it through
 * Rig, which keeps the senders of both feeding channels while the mix owns the receivers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "melodrix/track/mixer.hpp"

namespace {

using namespace melodrix::track::mixer;
namespace channel = scalars::channel;

// A mix over the given layers (all at volume 1) with its two feeding
// channels kept open, as the song player keeps them.
struct Rig {
  channel::Sender<PendingStinger> stingers;
  channel::Sender<BoxedMix> replacements;
  // Volume, position and meter state shared with the mix: tests set volumes and read back
  // positions and levels through it.
  std::shared_ptr<SharedMix> shared;
  BoxedMix mix;

  // Makes both channels and hands them to the private constructor, so each pair can be split
  // between a sender kept here and a receiver moved into the mix.
  Rig(std::vector<MixerLayer> layers, std::uint64_t start, std::optional<LoopRegion> loop,
      std::optional<std::uint64_t> handoff)
      : Rig(channel::unbounded<PendingStinger>(), channel::unbounded<BoxedMix>(), std::move(layers), start, loop,
            handoff) {}

  // Left channels of the next frames; NaN marks the end of the mix.
  std::vector<float> lefts(std::size_t frames) {
    std::vector<float> out;
    for (std::size_t i = 0; i < frames; ++i) {
      // Each frame costs two next() calls: the left is recorded and the right must exist. At the
      // end one NaN is pushed and reading stops, so the result can be shorter than requested.
      auto left = mix->next();
      if (!left) {
        out.push_back(NAN);
        break;
      }
      out.push_back(*left);
      EXPECT_TRUE(mix->next().has_value());
    }
    return out;
  }

 private:
  Rig(std::pair<channel::Sender<PendingStinger>, channel::Receiver<PendingStinger>> s,
      std::pair<channel::Sender<BoxedMix>, channel::Receiver<BoxedMix>> r, std::vector<MixerLayer> layers,
      std::uint64_t start, std::optional<LoopRegion> loop, std::optional<std::uint64_t> handoff)
      : stingers(std::move(s.first)), replacements(std::move(r.first)) {
    // Every layer starts at volume 1, and the master volume is 1.
    std::vector<float> volumes(layers.size(), 1.0f);
    shared = SharedMix::create(volumes, 1.0f);
    mix = std::make_unique<MasterMix>(std::move(layers), shared, start, loop, handoff, std::move(s.second),
                                      std::move(r.second));
  }
};

// Frames whose left channel counts 0.01, 0.02, ... and right is its negative.
std::vector<float> ramp(std::size_t frames, float offset = 0.0f) {
  std::vector<float> samples;
  for (std::size_t i = 1; i <= frames; ++i) {
    samples.push_back(offset + 0.01f * static_cast<float>(i));
    samples.push_back(-(offset + 0.01f * static_cast<float>(i)));
  }
  return samples;
}

TEST(MixerLayer, StartFramesWrapIntoTheLoopOrClampToTheEnd) {
  struct Case {
    std::size_t samples;
    std::optional<std::uint64_t> loop;
    std::uint64_t start;
    std::size_t position;
    bool playing;
  };
  // Positions count samples, two per frame, so the start frame and the loop point both double into
  // sample indexes, clamped to the layer's length. A start past the end wraps into the loop or
  // stops a non-looping layer at the end. For UINT64_MAX the expected sample offset is UINT64_MAX
  // itself, so the doubling must not wrap around.
  const Case cases[] = {
      {10, 2, 7, 8, true},        // 4 + (14 - 10) mod 6
      {10, std::nullopt, 7, 10, false},
      {10, 7, 1, 2, true},        // loop start clamps to 10: plays once
      {10, std::nullopt, 2, 4, true},
      {10, 1, UINT64_MAX, 2 + (UINT64_MAX - 10) % 8, true},
  };
  for (const Case& c : cases) {
    MixerLayer layer(std::vector<float>(c.samples, 0.5f), c.loop, c.start);
    EXPECT_EQ(layer.read_position(), c.position) << c.start;
    EXPECT_EQ(layer.playing(), c.playing) << c.start;
  }
  // Loop point 7 clamps to the end, so this layer plays once from frame 3 (left 0.04) and then
  // yields silent frames; the looping layer wraps from its last frame back to frame 1.
  MixerLayer once(ramp(5), 7, 3);
  EXPECT_FLOAT_EQ(once.read_frame().first, 0.04f);
  EXPECT_FLOAT_EQ(once.read_frame().first, 0.05f);
  EXPECT_EQ(once.read_frame(), (std::pair{0.0f, 0.0f}));
  MixerLayer looping(ramp(3), 1, 2);
  EXPECT_FLOAT_EQ(looping.read_frame().first, 0.03f);
  EXPECT_FLOAT_EQ(looping.read_frame().first, 0.02f);
}

TEST(MasterMix, SumsLayersFollowsTheLoopRegionAndClips) {
  std::vector<MixerLayer> layers;
  layers.emplace_back(ramp(4), std::nullopt, 1);
  layers.emplace_back(std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f}, 0, 1);
  // The first layer starts at frame 1. Loop region 1..3 repeats frames 1 and 2, so the lefts run
  // 0.02, 0.03, 0.02, ... with the looping layer's 0.1 added. After five frames the position is
  // back at 2.
  Rig rig(std::move(layers), 1, LoopRegion{1, 3}, std::nullopt);
  EXPECT_EQ(rig.shared->position_frames(), 1u);
  const std::vector<float> got = rig.lefts(5);
  const std::vector<float> want = {0.02f + 0.1f, 0.03f + 0.1f, 0.02f + 0.1f, 0.03f + 0.1f, 0.02f + 0.1f};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
  EXPECT_EQ(rig.shared->position_frames(), 2u);

  // The master volume applies without smoothing here; the sum 1.3 lies above the knee at 0.8 and
  // is bent through tanh.
  rig.shared->set_master_volume(10.0f);
  const float loud = *rig.mix->next();  // (0.03 + 0.1) x 10
  EXPECT_NEAR(loud, 0.8f + 0.19999999f * std::tanh((1.3f - 0.8f) / 0.19999999f), 1e-6f);
  EXPECT_FLOAT_EQ(*rig.mix->next(), 0.7f);  // the right channel, -0.03 + 0.1, below the knee
}

TEST(MasterMix, EndsWaitsForTheHandoffAndSwapsWithoutAGap) {
  // With no layers, no handoff and no follower expected, the mix ends at once.
  Rig empty({}, 0, std::nullopt, std::nullopt);
  EXPECT_EQ(empty.mix->next(), std::nullopt);

  std::vector<MixerLayer> layers;
  layers.emplace_back(ramp(2), std::nullopt, 0);
  // Handoff 4 keeps the mix running past its two layer frames, with only the stinger sounding in
  // frames 3 and 4. The replacement, with handoff 2, plays 0.51 and 0.52 and then ends, since
  // nothing follows it.
  Rig rig(std::move(layers), 0, std::nullopt, 4);
  std::vector<MixerLayer> next_layers;
  next_layers.emplace_back(ramp(2, 0.5f), std::nullopt, 0);
  auto [stingers, stinger_rx] = channel::unbounded<PendingStinger>();
  auto [replacements, replacement_rx] = channel::unbounded<BoxedMix>();
  auto next_shared = SharedMix::create(std::vector<float>{1.0f}, 1.0f);
  rig.stingers.send(PendingStinger{std::vector<float>(40, 0.25f), 0});
  EXPECT_EQ(rig.lefts(4), (std::vector<float>{0.01f + 0.25f, 0.02f + 0.25f, 0.25f, 0.25f}));
  rig.replacements.send(std::make_unique<MasterMix>(std::move(next_layers), next_shared, 0, std::nullopt, 2,
                                                    std::move(stinger_rx), std::move(replacement_rx)));
  // The old stinger stops at the swap; the follower's frames come at once.
  const std::vector<float> after = rig.lefts(3);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_FLOAT_EQ(after[0], 0.51f);
  EXPECT_FLOAT_EQ(after[1], 0.52f);
  EXPECT_TRUE(std::isnan(after[2]));
  EXPECT_EQ(next_shared->position_frames(), 2u);

  // When the shared state expects a follower, an ended mix keeps yielding silence instead of
  // nullopt.
  Rig waiting({}, 0, std::nullopt, std::nullopt);
  waiting.shared->set_expects_follower(true);
  EXPECT_EQ(waiting.lefts(2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(MasterMix, StingersSoundAtTheirStartFrame) {
  Rig rig({}, 10, std::nullopt, 100);
  // The mix starts at frame 10, and handoff 100 keeps it running with no layers. The stinger that
  // is already late fills frames 10 and 11, frame 12 is silent, and the frame-13 stinger sounds on
  // the fourth frame read.
  rig.stingers.send(PendingStinger{{0.1f, 0.1f, 0.2f, 0.2f}, 3});   // already past
  rig.stingers.send(PendingStinger{{0.3f, 0.3f}, 13});              // three frames ahead
  rig.stingers.send(PendingStinger{{0.7f}, 0});                     // too short to sound
  const std::vector<float> got = rig.lefts(5);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_FLOAT_EQ(got[0], 0.1f);
  EXPECT_FLOAT_EQ(got[1], 0.2f);
  EXPECT_FLOAT_EQ(got[2], 0.0f);
  EXPECT_FLOAT_EQ(got[3], 0.3f);
  EXPECT_FLOAT_EQ(got[4], 0.0f);
}

TEST(MasterMix, SoftClipKnee) {
  struct Case {
    float in, out;
  };
  // In these cases, samples up to the knee at 0.8 in magnitude pass unchanged. Above it the output
  // is 0.8 + 0.2 × tanh((x - 0.8) / 0.2), mirrored for negative samples: 1.0 gives 0.8 + 0.2 ×
  // tanh(1) ≈ 0.95232, and 2.0 gives nearly 1. Handoff 10 keeps each empty mix alive for the
  // single frame read.
  const Case cases[] = {{1.0f, 0.95232f}, {2.0f, 0.9999975f}, {0.8f, 0.8f}, {-0.8f, -0.8f}, {-1.0f, -0.95232f}};
  for (const Case& c : cases) {
    Rig rig({}, 0, std::nullopt, 10);
    rig.stingers.send(PendingStinger{{c.in, c.in}, 0});
    EXPECT_NEAR(rig.lefts(1).at(0), c.out, 1e-5f) << c.in;
  }
}

TEST(MasterMix, SmoothsVolumesAndPublishesLevelsEveryWindow) {
  std::vector<MixerLayer> layers;
  layers.emplace_back(std::vector<float>(4, 0.5f), 0, 0);
  Rig rig(std::move(layers), 0, std::nullopt, std::nullopt);
  // Layer volume changes are smoothed: after a drop to 0, the first frame has moved only a small
  // step, to 0.5 × 0.995. An index past the layers reads as volume 1, ignores writes and reports
  // zero levels.
  rig.shared->set_layer_volume(0, 0.0f);
  EXPECT_FLOAT_EQ(rig.lefts(1).at(0), 0.5f * 0.995f);
  EXPECT_EQ(rig.shared->layer_volume(5), 1.0f);
  rig.shared->set_layer_volume(5, 0.3f);
  EXPECT_EQ(rig.shared->layer_volume(5), 1.0f);
  EXPECT_EQ(rig.shared->layer_levels(5), (Levels{0.0f, 0.0f}));

  rig.shared->set_layer_volume(0, 1.0f);
  // Levels are published per METER_WINDOW frames: one frame plus METER_WINDOW - 2 more leaves the
  // master levels at zero, and the next frame completes the window. The layer peak stays just
  // under 0.5 while its volume climbs back from the dip.
  rig.lefts(METER_WINDOW - 2);
  EXPECT_EQ(rig.shared->master_levels(), (Levels{0.0f, 0.0f}));
  rig.lefts(1);
  const Levels layer = rig.shared->layer_levels(0);
  EXPECT_GT(layer.peak, 0.49f);
  EXPECT_LE(layer.peak, 0.5f);
  EXPECT_GT(layer.rms, 0.45f);
  EXPECT_FLOAT_EQ(rig.shared->master_levels().peak, layer.peak);
}

TEST(MasterMix, SeekPlacesEveryLayerAndDropsThePendingRight) {
  std::vector<MixerLayer> layers;
  // The only non-zero sample is the left of frame 44100.
  std::vector<float> samples(2 * 44102, 0.0f);
  samples[2 * 44100] = 0.25f;
  layers.emplace_back(std::move(samples), std::nullopt, 0);
  Rig rig(std::move(layers), 0, std::nullopt, std::nullopt);
  // This call returns the left of frame 0 and leaves its right pending. After the seek to one
  // second (44100 frames here), the next call returns the left of frame 44100, so the pending
  // right sample was dropped.
  ASSERT_TRUE(rig.mix->next().has_value());
  EXPECT_TRUE(rig.mix->try_seek(melodrix::Duration{1, 0}));
  EXPECT_EQ(rig.shared->position_frames(), 44100u);
  EXPECT_EQ(rig.shared->position(), (melodrix::Duration{1, 0}));
  EXPECT_EQ(rig.mix->next(), 0.25f);
}

}  // namespace
