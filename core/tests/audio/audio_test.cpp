#include "zorv_core/audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zorv_core::audio::Audio;
using zorv_core::audio::Emission;
using zorv_core::audio::library::MusicTheme;
using Command = zorv_core::audio::music::Command;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

Command volume(float v) { return {Command::Volume{v}}; }
Command intensity(float v) { return {Command::Intensity{v}}; }
Command theme(MusicTheme t) { return {Command::Theme{t}}; }

TEST(Audio, StartsWithItsDefaultsAndSendsNothing) {
  for (const Audio& audio : {Audio(), Audio::silent()}) {
    EXPECT_EQ(audio.master_volume(), 1.0f);
    EXPECT_EQ(audio.music_volume(), 0.5f);
    EXPECT_EQ(audio.effects_volume(), 0.5f);
    EXPECT_FALSE(audio.muted());
    EXPECT_EQ(audio.current_theme(), std::nullopt);
    EXPECT_EQ(audio.last_intensity(), -1.0f);
    EXPECT_EQ(audio.random_state(), 0x9E3779B9u);
    EXPECT_EQ(audio.listener_x, 0.0f);
    EXPECT_TRUE(audio.commands().empty());
    EXPECT_TRUE(audio.emissions().empty());
  }
}

TEST(Audio, VolumesAreHeldToTheUnitRangeAndMuteSilencesTheMusic) {
  Audio audio = Audio::silent();
  audio.set_volumes(2.0f, -1.0f, 0.5f);
  EXPECT_EQ(audio.master_volume(), 1.0f);
  EXPECT_EQ(audio.music_volume(), 0.0f);
  EXPECT_EQ(audio.effects_volume(), 0.5f);
  audio.set_volumes(0.5f, 0.8f, NaN);
  EXPECT_EQ(audio.effects_volume(), 0.0f);
  audio.toggle_mute();
  EXPECT_TRUE(audio.muted());
  audio.set_volumes(0.5f, 0.8f, 1.0f);  // while muted the music stays at 0
  audio.toggle_mute();
  EXPECT_FALSE(audio.muted());
  const std::vector<Command> want = {volume(0.0f), volume(0.4f), volume(0.0f), volume(0.0f),
                                     volume(0.4f)};
  EXPECT_EQ(audio.take_commands(), want);
  EXPECT_TRUE(audio.commands().empty());
}

TEST(Audio, IntensityIsRoundedToTwentiethsAndSentOnlyWhenItChanges) {
  Audio audio = Audio::silent();
  audio.intensity(0.52f);  // 0.5
  audio.intensity(0.51f);  // still 0.5: nothing
  audio.intensity(0.53f);  // 0.55
  audio.theme(MusicTheme::Forest);
  EXPECT_EQ(audio.last_intensity(), -1.0f);
  audio.intensity(0.55f);  // the same value, but a new theme forgets it
  audio.theme(MusicTheme::Forest);  // the current theme: nothing, and the value is kept
  audio.intensity(0.56f);
  audio.intensity(-3.0f);
  audio.intensity(NaN);  // counts as 0: nothing
  audio.intensity(7.0f);
  audio.intensity(0.976f);
  const std::vector<Command> want = {intensity(0.5f),  intensity(0.55f),       theme(MusicTheme::Forest),
                                     intensity(0.55f), intensity(0.0f),        intensity(1.0f)};
  EXPECT_EQ(audio.take_commands(), want);
  EXPECT_EQ(audio.last_intensity(), 1.0f);
  EXPECT_EQ(audio.current_theme(), MusicTheme::Forest);
}

TEST(Audio, ThemeChangesAreRecordedInOrder) {
  Audio audio;
  audio.theme(MusicTheme::Boot);
  audio.theme(MusicTheme::Boot);
  audio.theme(MusicTheme::Title);
  audio.theme(MusicTheme::Boss);
  audio.theme(MusicTheme::Title);
  const std::vector<Command> want = {theme(MusicTheme::Boot), theme(MusicTheme::Title),
                                     theme(MusicTheme::Boss), theme(MusicTheme::Title)};
  EXPECT_EQ(audio.take_commands(), want);
}

TEST(Audio, EmissionsKeepWhatWasAskedAndTheLevelTheyWouldPlayAt) {
  Audio audio = Audio::silent();
  audio.set_volumes(0.5f, 1.0f, 0.5f);
  audio.emit(42, -0.5f, 1.0f);
  audio.play(13);
  audio.cue(1);
  audio.cue(10);
  audio.cue(11);  // no such cue
  audio.emit(7, 3.0f, -1.0f);
  audio.emit(7, 0.0f, NaN);
  audio.toggle_mute();
  audio.emit(43, 0.0f, 1.0f);
  const std::vector<Emission> want = {
      {42, -0.5f, 1.0f, 0.25f}, {13, 0.0f, 1.0f, 0.25f}, {39, 0.0f, 1.0f, 0.25f},
      {48, 0.0f, 1.0f, 0.25f},  {7, 3.0f, -1.0f, 0.0f},  {43, 0.0f, 1.0f, 0.0f},
  };
  auto got = audio.take_emissions();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[5].level, 0.0f);  // the NaN volume plays nothing
  got.erase(got.begin() + 5);
  EXPECT_EQ(got, want);
  // Without output the generator that varies sounds is not drawn from.
  EXPECT_EQ(audio.random_state(), 0x9E3779B9u);
}

TEST(Audio, RecordsKeepTheNewestUpToTheirLimit) {
  Audio audio = Audio::silent();
  for (std::size_t i = 0; i <= Audio::RECORD_LIMIT; ++i) audio.emit(static_cast<std::uint8_t>(i % 49), 0, 1);
  ASSERT_EQ(audio.emissions().size(), Audio::RECORD_LIMIT);
  EXPECT_EQ(audio.emissions().front().id, 1);
  EXPECT_EQ(audio.emissions().back().id, Audio::RECORD_LIMIT % 49);
}

TEST(Audio, PanLawSpreadsWithEqualPower) {
  struct Case {
    float pan;
    float left;
    float right;
  };
  const Case cases[] = {
      {-1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f},    {1.0f, 0.0f, 1.0f},
      {0.5f, 0.5411961f, 1.0f}, {-0.5f, 1.0f, 0.5411961f},
      {-7.0f, 1.0f, 0.0f}, {7.0f, 0.0f, 1.0f},    {NaN, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const auto [left, right] = zorv_core::audio::pan_gains(c.pan);
    EXPECT_NEAR(left, c.left, 1e-6f) << c.pan;
    EXPECT_NEAR(right, c.right, 1e-6f) << c.pan;
    EXPECT_LE(left, 1.0f);
    EXPECT_LE(right, 1.0f);
  }
}

}  // namespace
