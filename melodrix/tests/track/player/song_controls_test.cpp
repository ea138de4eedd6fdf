/*
 * Tests SongPlayer's controls on one small song whose middle layer is empty: stinger start frames,
 * snapshots that set params, master and per-layer volumes, level readouts, the current beat and
 * subtitle, and stingers. A silent SoundSystem checks the player's state without a live mix. The
 * SDL dummy driver gives a live mix where one can be opened, and that test is skipped otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/graph.hpp"
#include "melodrix/track/player/song_player.hpp"

namespace {

using melodrix::system::SoundSystem;
using melodrix::track::graph::SongProgram;
using melodrix::track::mixer::Levels;
using melodrix::track::player::song_player::SongPlayer;
using melodrix::track::player::song_player::stinger_start_frame;
using melodrix::track::player::song_player::StingerStart;

constexpr std::string_view TEXT = R"(# Songs

## tune
@tempo 240
@layer tone
@layer nothing
@layer tone

# Layers

## tone
sine 0 0 1

## nothing

# Motifs

## hit
0 0 0.25

# Snapshots

## loud
intensity 0.9
extra 2

## blank

# Subtitles

## tune
0 hello
)";

// Builds the program from TEXT as module m, whose entry is the song tune.
SongProgram program() {
  auto built = SongProgram::from_sources("m", {{"m", std::string(TEXT)}});
  EXPECT_TRUE(built) << (built ? "" : built.error().message());
  return std::move(*built);
}

// At 60 bpm a beat is 44100 frames, and bar is the bar length in beats. A position exactly on a
// beat or bar moves to the following one: beat 3 with 3-beat bars starts at beat 6. A bar of 0
// falls back to the next beat. Now keeps the position as it is.
TEST(SongControls, StingerStartsAtTheNextBeatOrBar) {
  const melodrix::song::Tempo tempo{60.0f, 1.0f, 1.0f};
  struct Case {
    float bar;
    std::uint64_t position;
    StingerStart start;
    std::uint64_t frame;
  };
  const Case cases[] = {
      {4.0f, 1234, StingerStart::Now, 1234},           {4.0f, 3 * 44100, StingerStart::NextBeat, 4 * 44100},
      {3.0f, 3 * 44100, StingerStart::NextBar, 6 * 44100}, {0.0f, 3 * 44100, StingerStart::NextBar, 4 * 44100},
      {4.0f, 44100 / 2, StingerStart::NextBar, 4 * 44100},
  };
  for (const Case& c : cases) EXPECT_EQ(stinger_start_frame(tempo, c.bar, c.position, c.start), c.frame) << c.position;
}

// A player that has played nothing refuses snapshots and reports no levels, beat or subtitle.
TEST(SongControls, SnapshotsVolumesLevelsAndSubtitles) {
  SongPlayer idle;
  EXPECT_FALSE(idle.apply_snapshot("loud"));
  EXPECT_TRUE(idle.layer_levels().empty());
  EXPECT_EQ(idle.master_levels(), Levels{});
  EXPECT_EQ(idle.current_song_beat(), std::nullopt);
  EXPECT_EQ(idle.current_subtitle(), std::nullopt);

  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  (void)player.play(silent, program());
  EXPECT_FALSE(player.apply_snapshot("absent"));
  EXPECT_TRUE(player.params.empty());
  // A snapshot with no entries still applies. Loud then adds its two params.
  EXPECT_TRUE(player.apply_snapshot("blank"));
  EXPECT_TRUE(player.apply_snapshot("loud"));
  EXPECT_EQ(player.params, (std::map<std::string, float>{{"extra", 2.0f}, {"intensity", 0.9f}}));
  EXPECT_EQ(player.current_song_beat(), 0.0f);
  EXPECT_EQ(player.current_subtitle(), "hello");
  // A NaN master volume is stored as 0.
  player.set_master_volume(NAN);
  EXPECT_EQ(player.master_volume(), 0.0f);
  // Without a live mix a stinger is not even rendered.
  EXPECT_TRUE(player.play_stinger(*player.playback()->document, "missing", "sine", StingerStart::Now,
                                  std::nullopt));
}

TEST(SongControls, LiveMixVolumesAndStingers) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device
  auto system = SoundSystem::try_new();
  if (!system) GTEST_SKIP() << system.error().message();
  SongPlayer player;
  ASSERT_TRUE(player.play(*system, program()));
  player.pause();
  const auto& shared = player.shared();
  ASSERT_TRUE(shared);
  // Layer 1 is the empty layer and has no mix slot, so song layer 2 is mix slot 1 and gets the
  // 0.25. Index 7 is beyond the song and changes nothing. A negative volume is stored as 0.
  player.set_layer_volume(2, 0.25f);
  player.set_layer_volume(1, 0.5f);  // no place in the mix
  player.set_layer_volume(7, 0.5f);
  player.set_layer_volume(0, -3.0f);
  EXPECT_EQ(shared->layer_volume(0), 0.0f);
  EXPECT_EQ(shared->layer_volume(1), 0.25f);
  player.set_master_volume(0.5f);
  EXPECT_EQ(shared->master_volume(), 0.5f);
  // One level per song layer, the slotless one included.
  EXPECT_EQ(player.layer_levels().size(), 3u);

  const auto& document = *player.playback()->document;
  EXPECT_TRUE(player.play_stinger_transposed(document, "hit", "sine", StingerStart::NextBar, std::nullopt, 2.0f));
  EXPECT_FALSE(player.play_stinger(document, "hit", "no_such_sound", StingerStart::Now, std::nullopt));
  player.stop();
}

}  // namespace
