// The music thread's state on a manual sound system: fades, theme switches,
// the fight intensity as song parameters, licensed recordings, and the
// thread's own life.
#include "zorv_core/audio/music.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "melodrix/system/audio_file.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zorv_core::audio;
using library::MusicTheme;
using melodrix::system::SoundSystem;
using music::Command;
using music::State;

// Volume and intensity commands show in the state as soon as handle returns, while a theme command
// takes effect only on a later update.
Command theme(MusicTheme t) { return {Command::Theme{t}}; }
Command volume(float v) { return {Command::Volume{v}}; }
Command intensity(float v) { return {Command::Intensity{v}}; }

// The RMS of the next `frames` frames of a manual system's output.
double pull_rms(SoundSystem& system, std::size_t frames) {
  // The manual systems here are built with two channels, so frames becomes twice as many
  // interleaved samples, and the RMS runs over both channels together: silence gives 0.
  std::vector<float> out(2 * frames);
  system.pull(out);
  double squares = 0.0;
  for (const float s : out) squares += static_cast<double>(s) * s;
  return std::sqrt(squares / static_cast<double>(out.size()));
}

struct Fixture : testing::Test {
  std::ostringstream errors;
  // errors collects everything the state prints, and the tests expect it to stay empty when
  // nothing fails. The track map is empty, so no theme has a recording to load and every theme
  // plays synthesised.
  State state{SoundSystem::manual(2, 44100), licensed::TrackMap{}, errors};

  // Runs count updates of dt seconds each. For example, turns(4, 0.1f) moves a fade by 0.4 s.
  void turns(int count, float dt) {
    for (int i = 0; i < count; ++i) state.update(dt);
  }
  // Returns an empty name when the player has no playback, so a comparison with a real song name
  // also fails when nothing plays.
  std::string song() const {
    const auto& playback = state.player().playback();
    return playback ? playback->song : "";
  }
};

using MusicState = Fixture;

TEST_F(MusicState, TheFirstThemeStartsAtOnceAndFadesInOverAThirdOfASecond) {
  state.handle(volume(0.8f));
  state.handle(theme(MusicTheme::Ending));
  // The first theme has nothing to fade out, so one update starts "ending" at fade 0. The master
  // volume is the set volume times the fade, so it is 0 and the output is near silent.
  state.update(0.01f);
  EXPECT_EQ(state.current(), MusicTheme::Ending);
  EXPECT_EQ(song(), "ending");
  EXPECT_EQ(state.fade(), 0.0f);
  EXPECT_EQ(state.player().master_volume(), 0.0f);
  EXPECT_LT(pull_rms(state.system(), 4410), 1e-6);

  // Four turns of 0.1 s reach full volume; longer turns count as 0.1 s.
  state.update(0.1f);
  // The fade-in lasts 0.35 s. After 0.1 s the fade is 0.1 / 0.35 ≈ 0.286, and the master volume is
  // 0.8 × 0.286 ≈ 0.229.
  EXPECT_NEAR(state.fade(), 0.1f / 0.35f, 1e-6f);
  EXPECT_NEAR(state.player().master_volume(), 0.8f * 0.1f / 0.35f, 1e-6f);
  // A 7 s turn is counted as 0.1 s, so the fade only reaches 0.2 / 0.35 ≈ 0.571.
  state.update(7.0f);
  EXPECT_NEAR(state.fade(), 0.2f / 0.35f, 1e-6f);
  // Two more turns would give 0.4 / 0.35, but the fade is held at 1.0.
  turns(2, 0.1f);
  EXPECT_EQ(state.fade(), 1.0f);
  EXPECT_NEAR(state.player().master_volume(), 0.8f, 1e-6f);
  // 22050 frames is half a second at 44100 Hz.
  EXPECT_GT(pull_rms(state.system(), 22050), 0.02);
  EXPECT_EQ(errors.str(), "");
}

TEST_F(MusicState, AThemeChangeFadesOutOverNearlyHalfASecondThenStartsTheNext) {
  state.handle(volume(1.0f));
  state.handle(theme(MusicTheme::Ending));
  turns(5, 0.1f);
  ASSERT_EQ(state.fade(), 1.0f);

  state.handle(theme(MusicTheme::Boot));
  // The fade-out lasts 0.45 s. After four turns the fade is 1 − 0.4 / 0.45 ≈ 0.111, and the old
  // theme is still current.
  turns(4, 0.1f);
  EXPECT_NEAR(state.fade(), 1.0f - 0.4f / 0.45f, 1e-5f);
  EXPECT_EQ(state.current(), MusicTheme::Ending);
  EXPECT_EQ(song(), "ending");
  // The fifth turn takes the fade-out to zero, and the state swaps in Boot at fade 0 in the same
  // update.
  state.update(0.1f);
  EXPECT_EQ(state.current(), MusicTheme::Boot);
  EXPECT_EQ(song(), "boot");
  EXPECT_EQ(state.fade(), 0.0f);
  turns(4, 0.1f);
  EXPECT_EQ(state.fade(), 1.0f);
}

TEST_F(MusicState, AThemeAskedForAgainWhileFadingOutFadesBackWithoutARestart) {
  state.handle(volume(1.0f));
  state.handle(theme(MusicTheme::Ending));
  turns(5, 0.1f);
  // mix keeps the player's shared mix so that it can be compared later, showing the song was never
  // replaced.
  const auto mix = state.player().shared();
  state.handle(theme(MusicTheme::Boot));
  turns(2, 0.1f);
  // Ending is asked for again while the fade is heading toward Boot, at 1 − 0.2 / 0.45 ≈ 0.556.
  // The fade turns back up, and after three turns it is held at 1.
  state.handle(theme(MusicTheme::Ending));
  turns(3, 0.1f);
  EXPECT_EQ(state.current(), MusicTheme::Ending);
  EXPECT_EQ(state.player().shared(), mix);  // the same live mix, never restarted
  EXPECT_EQ(state.fade(), 1.0f);
}

TEST_F(MusicState, IntensityBecomesTheFightSongsParametersAndValuesAreHeld) {
  // Both pairs fit calm = 1 − 0.75 × intensity: 0.4 gives 0.7, and 1.0 gives 0.25.
  state.handle(intensity(0.4f));
  EXPECT_EQ(state.player().params.at("intensity"), 0.4f);
  EXPECT_NEAR(state.player().params.at("calm"), 0.7f, 1e-6f);
  // Intensity is clamped to [0, 1] before calm is derived from it. Volume is clamped the same way
  // below.
  state.handle(intensity(1.5f));
  EXPECT_EQ(state.player().params.at("intensity"), 1.0f);
  EXPECT_EQ(state.player().params.at("calm"), 0.25f);
  state.handle(volume(1.5f));
  EXPECT_EQ(state.volume(), 1.0f);
  state.handle(volume(-2.0f));
  EXPECT_EQ(state.volume(), 0.0f);

  // The forest's drive and brass follow the intensity, its pad the calm,
  // and the parameters carry over into the song.
  state.handle(volume(1.0f));
  state.handle(theme(MusicTheme::Forest));
  // Forest is the first theme, so this update starts it at once.
  state.update(0.05f);
  const auto& player = state.player();
  ASSERT_EQ(song(), "forest");
  // Reads the live mix's volume for the layer in the given slot. Slots 1, 4 and 6 are drive, pad
  // and brass.
  const auto volume_of = [&](std::size_t layer) {
    return player.shared()->layer_volume(*player.layer_slots()[layer]);
  };
  EXPECT_EQ(volume_of(1), 1.0f);   // drive
  EXPECT_EQ(volume_of(4), 0.25f);  // pad
  EXPECT_EQ(volume_of(6), 1.0f);   // brass
  // Intensity 0 silences drive and brass and puts the pad at a calm of 1.
  state.handle(intensity(0.0f));
  state.update(0.05f);
  EXPECT_EQ(volume_of(1), 0.0f);
  EXPECT_EQ(volume_of(4), 1.0f);
  EXPECT_EQ(volume_of(6), 0.0f);
}

// A music folder of the test's own.
struct MusicFolder {
  zorv_testing::TempFolder folder{"music-state"};
  // path is a reference to folder.path. folder is declared first, so it already exists when the
  // reference binds.
  const fs::path& path = folder.path;

  // Writes half a second (22050 frames at 44100 Hz) of two sine tones at amplitude 0.4, one per
  // channel, interleaved left then right. A failed encode ends only this helper, not the test that
  // called it.
  void ogg(const std::string& name) const {
    std::vector<float> samples;
    for (int f = 0; f < 22050; ++f) {
      samples.push_back(0.4f * std::sin(static_cast<float>(f) * 0.06f));
      samples.push_back(0.4f * std::sin(static_cast<float>(f) * 0.08f));
    }
    ASSERT_TRUE(melodrix::system::encode_file(path / name, samples, 2, 44100,
                                              melodrix::system::AudioFormat::OggVorbis));
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // TrackMap::load reads it.
  void file(const std::string& name, std::string_view text) const { std::ofstream(path / name) << text; }
};

// A music state whose map is the folder's, on a manual output.
State state_over(const MusicFolder& folder, std::ostream& errors) {
  // Problems found while loading tracks.map go to the same errors stream that the state later
  // uses.
  return State(SoundSystem::manual(2, 44100), licensed::TrackMap::load(folder.path, errors), errors);
}

// Turns until the loader has finished with the theme (a licensed start or a
// failure), at most a few seconds.
void until_decoded(State& state, MusicTheme t) {
  // Updating with 0 s lets the state poll the loader without moving any fade. The 10 s deadline
  // makes a loader that never finishes show up as failing assertions rather than a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (state.loader().is_loading(t) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.update(0.0f);
  }
}

TEST(MusicStateLicensed, ARecordingPlaysOnceDecodedAndTheIntensityLeavesItAlone) {
  MusicFolder folder;
  folder.ogg("title.ogg");
  folder.file("tracks.map", "title: title.ogg 0.1\n");
  std::ostringstream errors;
  State state = state_over(folder, errors);
  state.handle(volume(0.5f));
  state.handle(theme(MusicTheme::Title));
  state.update(0.0f);
  // Nothing plays while the file decodes. On a busy machine the decoder can
  // finish before the first turn; the turn then starts the recording at once.
  if (state.loader().is_loading(MusicTheme::Title)) {
    EXPECT_EQ(state.current(), std::nullopt);
    EXPECT_FALSE(state.player().playback());
  }
  until_decoded(state, MusicTheme::Title);
  // The turn that found it ready started it, at gain 0.
  ASSERT_NE(state.licensed(), nullptr);
  EXPECT_EQ(state.current(), MusicTheme::Title);
  // The recording's gain fades in the same way as the master volume: 0.5 × 0.1 / 0.35 ≈ 0.143
  // after one turn.
  EXPECT_EQ(state.licensed()->gain(), 0.0f);
  state.update(0.1f);
  EXPECT_NEAR(state.licensed()->gain(), 0.5f * 0.1f / 0.35f, 1e-6f);
  state.handle(intensity(0.6f));
  // Intensity is not applied while a recording plays, so the song parameters stay empty.
  EXPECT_TRUE(state.player().params.empty());
  for (int i = 0; i < 4; ++i) state.update(0.1f);
  EXPECT_GT(pull_rms(state.system(), 8820), 0.02);

  // The next theme stops the recording and plays synthesised.
  const auto controls = state.licensed();
  state.handle(theme(MusicTheme::Ending));
  // Six turns of 0.1 s cover the 0.45 s fade-out and the switch to the synthesised ending.
  for (int i = 0; i < 6; ++i) state.update(0.1f);
  EXPECT_TRUE(controls->stopping());
  EXPECT_EQ(controls->gain(), 0.0f);
  EXPECT_EQ(state.licensed(), nullptr);
  ASSERT_TRUE(state.player().playback());
  EXPECT_EQ(state.player().playback()->song, "ending");
  EXPECT_EQ(errors.str(), "");
}

TEST(MusicStateLicensed, ACorruptRecordingIsReportedOnceAndTheSynthesisedThemePlays) {
  MusicFolder folder;
  // Plain text cannot be decoded, so the loader fails for this theme.
  folder.file("broken.ogg", "this is no recording");
  folder.file("tracks.map", "ending: broken.ogg 0\n");
  std::ostringstream errors;
  State state = state_over(folder, errors);
  state.handle(volume(1.0f));
  state.handle(theme(MusicTheme::Ending));
  state.update(0.01f);
  until_decoded(state, MusicTheme::Ending);
  EXPECT_EQ(state.current(), MusicTheme::Ending);
  // After the failure the state falls back to the synthesised song of the same theme.
  ASSERT_TRUE(state.player().playback());
  EXPECT_EQ(state.player().playback()->song, "ending");
  // Asked for again later, the theme is not decoded again.
  state.handle(theme(MusicTheme::Boot));
  for (int i = 0; i < 6; ++i) state.update(0.1f);
  state.handle(theme(MusicTheme::Ending));
  for (int i = 0; i < 6; ++i) state.update(0.1f);
  EXPECT_EQ(state.player().playback()->song, "ending");
  const std::string printed = errors.str();
  EXPECT_TRUE(printed.starts_with("Error: cannot play licensed music for 'ending': ")) << printed;
  // Exactly one line shows the failure was reported once. The second request for Ending therefore
  // did not decode the file again.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST(MusicThread, TheTurnsEndWhenTheLastSenderGoes) {
  std::ostringstream errors;
  State state(SoundSystem::manual(2, 44100), licensed::TrackMap{}, errors);
  auto [sender, receiver] = scalars::channel::unbounded<Command>();
  // The receiver is moved into the thread, and the thread's loop ends once every sender is gone.
  std::thread thread([&, receiver = std::move(receiver)]() mutable { music::run_state(receiver, state); });
  sender.send(volume(1.0f));
  sender.send(theme(MusicTheme::Boot));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits until the output is audible, which shows the thread has handled both commands and
  // updated.
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (pull_rms(state.system(), 441) > 0.0) break;
  }
  {
    // Moving the sender into a scoped const destroys it at the end of the block. It is the last
    // sender, so run_state returns and join can finish.
    const auto gone = std::move(sender);
  }
  thread.join();
  EXPECT_EQ(state.current(), MusicTheme::Boot);
  // current stays Boot while the playback is cleared as the loop ends.
  EXPECT_FALSE(state.player().playback());  // stopped at the end
}

TEST(MusicThread, AnEscapingExceptionIsReportedOnceAndEndsOnlyTheThread) {
  std::ostringstream errors;
  const auto thread = music::MusicThread::spawn_with(
      [](music::Receiver& commands) {
        // The body takes one command and then throws, ending the thread.
        commands.recv();
        throw std::runtime_error("out of voices");
      },
      errors);
  ASSERT_TRUE(thread);
  EXPECT_TRUE(thread->send(volume(1.0f)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // send keeps succeeding until the thread has ended, so the loop polls until it fails or the
  // deadline passes.
  while (thread->send(volume(1.0f)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(thread->send(volume(1.0f)));
  // The exact text checks for a single report in the given format.
  EXPECT_EQ(errors.str(), "Error: music thread stopped: out of voices\n");
}

}  // namespace
