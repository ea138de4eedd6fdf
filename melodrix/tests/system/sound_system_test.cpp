/*
 * Checks the sound system in three modes: a device-less one that takes and drops sources, one that
 * opens a device through SDL's dummy driver and pulls sources on its own, and a manual one whose
 * mix is pulled by the caller. It also checks the wording of its errors. Probe sources report into
 * a shared Log, so the test can still see pulls and destruction after the system owns the source.
 * The environment variable must be set in SetUp, before any system is made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "melodrix/system/sound_system.hpp"

namespace {

using melodrix::Duration;
using melodrix::system::SoundSystem;

// A source that counts its pulls and notes its destruction.
class Probe final : public melodrix::system::Source {
 public:
  // Shared through a shared_ptr so the test can read it after the system has destroyed the Probe.
  // It is atomic because a device may pull from another thread.
  struct Log {
    std::atomic<std::size_t> pulled{0};
    std::atomic<bool> destroyed{false};
  };
  Probe(std::shared_ptr<Log> log, std::size_t length) : log_(std::move(log)), left_(length) {}
  ~Probe() override { log_->destroyed = true; }
  std::optional<float> next() override {
    // Yields exactly `length` zero samples, then ends.
    if (left_ == 0) return std::nullopt;
    --left_;
    ++log_->pulled;
    return 0.0f;
  }
  std::uint16_t channels() const override { return 1; }
  std::uint32_t sample_rate() const override { return 44100; }
  std::optional<Duration> total_duration() const override { return std::nullopt; }

 private:
  std::shared_ptr<Log> log_;
  std::size_t left_;
};

class SoundSystemTest : public testing::Test {
 protected:
  // An overwrite flag of 0 keeps any driver already chosen in the environment.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SoundSystemTest, DeviceLessAcceptsEverythingSilently) {
  SoundSystem system = SoundSystem::silent();
  EXPECT_FALSE(system.has_output());
  EXPECT_EQ(system.output_latency(), Duration{});
  EXPECT_FALSE(system.create_sink());
  auto log = std::make_shared<Probe::Log>();
  system.play(std::make_unique<Probe>(log, 10));
  // The silent system drops the source at once without pulling one sample.
  EXPECT_TRUE(log->destroyed);
  EXPECT_EQ(log->pulled, 0u);
  // The delayed play and the ambient calls are also no-ops here, so the pull count stays at zero.
  system.play_delayed(std::make_unique<Probe>(log, 10), Duration::from_millis(5));
  system.set_ambient_volume(0.3f);
  system.stop_ambient();
  EXPECT_EQ(log->pulled, 0u);
}

TEST_F(SoundSystemTest, DummyDeviceTakesAndEndsItsSources) {
  auto system = SoundSystem::try_new();
  ASSERT_TRUE(system) << system.error().message();
  const auto config = system->config();
  ASSERT_TRUE(config);
  ASSERT_TRUE(config->buffer_frames);
  // Latency is one device buffer. For example, 512 frames at 44100 Hz gives about 11.6 ms.
  EXPECT_EQ(system->output_latency(), Duration::saturating_from_secs_f64(static_cast<double>(*config->buffer_frames) /
                                                                         config->sample_rate));
  EXPECT_GT(system->output_latency(), Duration{});

  auto first = std::make_shared<Probe::Log>();
  auto second = std::make_shared<Probe::Log>();
  system->play(std::make_unique<Probe>(first, 2000));
  // A zero delay must behave like play, so the second source is pulled to its end as well.
  system->play_delayed(std::make_unique<Probe>(second, 2000), Duration{});
  // The device thread pulls on its own schedule, so the test polls for up to 5 s and stops as soon
  // as both sources are drained.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((first->pulled < 2000 || second->pulled < 2000) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(first->pulled, 2000u);
  EXPECT_EQ(second->pulled, 2000u);
  auto sink = system->create_sink();
  ASSERT_TRUE(sink);
  // A freshly created sink has nothing queued.
  EXPECT_TRUE(sink->empty());
}

TEST_F(SoundSystemTest, AManualSystemPlaysOnlyWhenPulled) {
  SoundSystem system = SoundSystem::manual(2, 44100);
  EXPECT_TRUE(system.has_output());
  EXPECT_EQ(system.output_latency(), Duration{});
  system.play(std::make_unique<melodrix::system::BufferSource>(2, 44100, std::vector<float>{0.5f, -0.5f, 0.25f, 0.125f}));
  system.play_delayed(std::make_unique<melodrix::system::BufferSource>(1, 44100, std::vector<float>{1.0f}),
                      Duration::from_millis(1));
  // Filled with 9 so that any sample the pull skipped would show. The 96 samples are 48
  // interleaved stereo frames.
  std::vector<float> out(96, 9.0f);
  system.pull(out);
  // The mono source lands on both channels 44 frames (1 ms) late.
  std::vector<float> want(96, 0.0f);
  want[0] = 0.5f;
  want[1] = -0.5f;
  want[2] = 0.25f;
  want[3] = 0.125f;
  // Frame 44 in interleaved stereo occupies indices 88 and 89.
  want[88] = 1.0f;
  want[89] = 1.0f;
  EXPECT_EQ(out, want);

  // A device-less system has nothing to pull and leaves the buffer alone.
  SoundSystem silent = SoundSystem::silent();
  silent.pull(out);
  // The buffer still holds the manual mix from above.
  EXPECT_EQ(out[0], 0.5f);
}

TEST(SoundSystemError, NamesTheFailure) {
  EXPECT_EQ(melodrix::system::SoundSystemError{"no device"}.message(),
            "audio device initialization failed: no device");
  // The threadsafe style runs the block in a freshly started child process, so the overwriting
  // setenv below does not reach the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits 0 only if opening fails with the prefixed message and a default-constructed
  // system ends up with no output.
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        auto system = SoundSystem::try_new();
        const bool right = !system && system.error().message().starts_with("audio device initialization failed: ");
        SoundSystem fallback;
        std::exit(right && !fallback.has_output() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
