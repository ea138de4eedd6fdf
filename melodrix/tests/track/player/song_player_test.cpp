/*
 * Tests the SongPlayer lifecycle: play, play_at and enter_song install a song's playback, with its
 * seed, layer slots, tempo, end time and subtitles, and stop clears it. With a silent system, play
 * still installs the song but reports that no sink could be made. With the SDL dummy driver, it
 * plays and pauses through a real output, and the test is skipped when none opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/graph.hpp"
#include "melodrix/track/player/song_player.hpp"

namespace {

using melodrix::Duration;
using melodrix::system::SoundSystem;
using melodrix::track::graph::SongProgram;
using melodrix::track::player::PlayerError;
using melodrix::track::player::song_player::RNG_SEED;
using melodrix::track::player::song_player::SongPlayer;

constexpr std::string_view TEXT = R"(# Songs

## once
@tempo 60
@layer tone
@layer nothing
@jump looped if plays < 1

## looped
@tempo 240
@layer tone
@jump looped 1

## quiet
@layer nothing
@seed 7

## broken
@layer tone
@layer nowhere

# Layers

## tone
sine 0 0 2

## nothing

# Subtitles

## once
0 hello
)";

// Builds the program from TEXT and overrides the entry song, once by default.
SongProgram program(std::string entry = "once") {
  auto built = SongProgram::from_sources("m", {{"m", std::string(TEXT)}});
  EXPECT_TRUE(built) << (built ? "" : built.error().message());
  built->entry = std::move(entry);
  return std::move(*built);
}

// In once, tone renders into mix slot 0 and the empty layer gets none. The tempo length of 2
// matches tone's length of 2. A failed enter_song for an unknown song leaves the current playback
// in place. After stop, enter_song succeeds but installs nothing.
TEST(SongPlayer, WithoutAnOutputInstallsTheSongAndReportsTheMissingSink) {
  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  EXPECT_EQ(player.play(silent, program()).error(), PlayerError{PlayerError::CouldNotCreateSink{}});
  ASSERT_TRUE(player.playback());
  EXPECT_EQ(player.playback()->song, "once");
  EXPECT_EQ(player.playback()->rng, RNG_SEED);
  EXPECT_EQ(player.layer_slots(), (std::vector<std::optional<std::size_t>>{0, std::nullopt}));
  EXPECT_EQ(player.tempo().bpm, 60.0f);
  EXPECT_EQ(player.tempo().length, 2.0f);
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(player.position(), Duration{});
  ASSERT_EQ(player.subtitles().size(), 1u);

  EXPECT_EQ(player.enter_song(silent, "absent", 0.0f, std::nullopt).error(),
            PlayerError{PlayerError::UnknownSong{"absent"}});
  EXPECT_EQ(player.playback()->song, "once");

  // A song with nothing to mix enters without a sink and ends at once.
  ASSERT_TRUE(player.enter_song(silent, "quiet", 0.0f, 0.5f));
  EXPECT_EQ(player.playback()->end_time, Duration{});
  EXPECT_EQ(player.playback()->rng, 7u);
  EXPECT_EQ(player.tempo().bpm, 1.0f);
  EXPECT_EQ(player.tempo().ratio, 1.0f);

  player.stop();
  EXPECT_FALSE(player.playback());
  EXPECT_TRUE(player.enter_song(silent, "once", 0.0f, std::nullopt));
  EXPECT_FALSE(player.playback());
}

// Two beats at 60 bpm give once an end time of 2 s, and its jump to looped makes the mix expect a
// follower. Looped jumps to itself, so it has no end time and no follower. Broken names an
// undefined layer and fails with UnknownLayer.
TEST(SongPlayer, PlaysThroughTheOutputAndKnowsSelfLoops) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device
  auto system = SoundSystem::try_new();
  if (!system) GTEST_SKIP() << system.error().message();
  SongPlayer player;
  ASSERT_TRUE(player.play(*system, program()));
  EXPECT_TRUE(player.is_playing());
  ASSERT_TRUE(player.shared());
  EXPECT_TRUE(player.shared()->expects_follower());
  EXPECT_EQ(player.playback()->end_time, (Duration{2, 0}));
  player.pause();
  EXPECT_TRUE(player.is_paused());
  player.resume();
  EXPECT_FALSE(player.is_paused());

  ASSERT_TRUE(player.play_at(*system, program("looped"), 0.5f));
  EXPECT_EQ(player.playback()->end_time, std::nullopt);
  EXPECT_FALSE(player.shared()->expects_follower());
  EXPECT_EQ(player.tempo().bpm, 240.0f);
  EXPECT_EQ(player.master_volume(), 1.0f);
  EXPECT_EQ(player.play_at(*system, program("broken"), 0.0f).error(),
            PlayerError{PlayerError::UnknownLayer{"nowhere"}});
  player.stop();
  EXPECT_FALSE(player.is_playing());
}

}  // namespace
