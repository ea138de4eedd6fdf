// The App driving the real audio front headless: the music thread's state
// runs on a manual sound system that the test pulls as a device would, while
// scripted keys take the game from the start card to the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "support/app_driver.hpp"
#include "zorv_core/audio/music.hpp"

namespace {

using namespace zorv_core::audio;
using app_driver::Driver;
using control_scheme::key::Key;
using melodrix::system::SoundSystem;
using zorv_core::flow::Phase;

// What the test sees of the music thread: its output to pull, and the theme
// it was playing when it ended.
struct Probe {
  std::promise<SoundSystem*> output;
  std::promise<std::optional<library::MusicTheme>> last_theme;
  std::ostringstream errors;
};

std::optional<music::MusicThread> music_thread(Probe& probe) {
  return music::MusicThread::spawn_with(
      [&probe](music::Receiver& commands) {
        music::State state(SoundSystem::manual(2, 44100), licensed::TrackMap{}, probe.errors);
        probe.output.set_value(&state.system());
        music::run_state(commands, state);
        probe.last_theme.set_value(state.current());
      },
      probe.errors);
}

// What a stretch of output sounded like: its RMS, and the RMS of its
// quietest device block.
struct Heard {
  double rms = 0.0;
  double quietest = 0.0;
};

// Pulls the output in device-sized blocks, keeping pace with the clock as
// a device does, for `seconds` of wall time.
Heard play_for(SoundSystem& output, double seconds) {
  std::vector<float> block(2 * 1024);
  double squares = 0.0;
  double quietest = INFINITY;
  std::size_t pulled = 0;
  const auto start = std::chrono::steady_clock::now();
  while (static_cast<double>(pulled) / 44100.0 < seconds) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (static_cast<double>(pulled) / 44100.0 > elapsed) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    output.pull(block);
    pulled += 1024;
    double block_squares = 0.0;
    for (const float s : block) block_squares += static_cast<double>(s) * s;
    squares += block_squares;
    quietest = std::min(quietest, std::sqrt(block_squares / static_cast<double>(block.size())));
  }
  return {std::sqrt(squares / static_cast<double>(2 * pulled)), quietest};
}

// Plays half-second windows until one is at least `level` loud; false after
// `limit` seconds (rendering a song takes a while on a busy machine).
bool until_audible(SoundSystem& output, double level, double limit) {
  for (double waited = 0.0; waited < limit; waited += 0.5) {
    if (play_for(output, 0.5).rms >= level) return true;
  }
  return false;
}

// Plays half-second windows until one holds a silent device block; false
// after `limit`. The silence between two themes lasts while the next one
// renders, which can be well under half a second.
bool until_silent(SoundSystem& output, double limit) {
  for (double waited = 0.0; waited < limit; waited += 0.5) {
    if (play_for(output, 0.5).quietest < 1e-4) return true;
  }
  return false;
}

TEST(AppMusic, TheBootThemeGivesWayToTheTitleThemeAudibly) {
  Probe probe;
  auto thread = music_thread(probe);
  ASSERT_TRUE(thread);
  auto output_future = probe.output.get_future();
  auto theme_future = probe.last_theme.get_future();
  SoundSystem* output = output_future.get();
  {
    Driver driver(zorv_core::app::App(zorv_core::save::Store{},
                                      Audio::with_output(SoundSystem::manual(2, 44100), std::move(thread))));
    auto& app = driver.app;
    ASSERT_EQ(app.phase, Phase::Boot);
    driver.step();
    EXPECT_EQ(app.audio.current_theme(), library::MusicTheme::Boot);
    EXPECT_TRUE(until_audible(*output, 0.01, 20.0));  // the boot theme sounds

    driver.tap(Key::Enter);
    driver.tap(Key::KeyJ);
    for (int i = 0; i < 3000 && (app.phase != Phase::Title || app.transition); ++i) driver.step();
    ASSERT_EQ(app.phase, Phase::Title);
    EXPECT_EQ(app.audio.current_theme(), library::MusicTheme::Title);
    // Boot fades out, the title theme renders and fades in.
    EXPECT_TRUE(until_silent(*output, 20.0));
    EXPECT_TRUE(until_audible(*output, 0.03, 20.0));
  }
  // Dropping the App's audio ends the music thread.
  ASSERT_EQ(theme_future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(theme_future.get(), library::MusicTheme::Title);
  EXPECT_EQ(probe.errors.str(), "");
}

}  // namespace
