#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/graph.hpp"
#include "melodrix/track/player/song_player.hpp"
#include "no_threads.hpp"

namespace {

using melodrix::system::SoundSystem;
using melodrix::track::graph::SongProgram;
using melodrix::track::player::song_player::SongPlayer;

SongProgram program(std::string_view text, std::string entry) {
  auto built = SongProgram::from_sources("m", {{"m", std::string(text)}});
  EXPECT_TRUE(built) << (built ? "" : built.error().message());
  built->entry = std::move(entry);
  return std::move(*built);
}

// Songs with nothing to mix end at once, so the graph is followed on every
// update without a device.
constexpr std::string_view GRAPH = R"(# Songs

## start
@marker 2 later
@layer nothing
@jump-at 0 never if plays > 5
@jump-at drop never
@jump-at 0 middle
@jump-at 0 never

## middle
@layer nothing
@jump never if calm > 1
@jump last

## last
@layer nothing
@jump never if random > 2

## never
@layer nothing

# Layers

## nothing
)";

TEST(SongUpdate, FollowsPositionedJumpsEndJumpsAndTheEnd) {
  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  ASSERT_TRUE(player.play(silent, program(GRAPH, "start")));
  ASSERT_TRUE(player.update(silent));
  ASSERT_TRUE(player.playback());
  EXPECT_EQ(player.playback()->song, "middle");
  ASSERT_TRUE(player.update(silent));
  EXPECT_EQ(player.playback()->song, "last");
  EXPECT_EQ(player.playback()->plays.at("middle"), 1u);
  // No jump of "last" holds: the song ends and the program with it.
  ASSERT_TRUE(player.update(silent));
  EXPECT_FALSE(player.playback());
  EXPECT_TRUE(player.update(silent));
}

TEST(SongUpdate, PositionedJumpsFireOnceInSongOrder) {
  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  player.params["calm"] = 2.0f;
  ASSERT_TRUE(player.play(silent, program(GRAPH, "middle")));
  ASSERT_TRUE(player.update(silent));
  EXPECT_EQ(player.playback()->song, "never");
}

TEST(SongUpdate, RandomDrawsStartFromTheProgramSeed) {
  // The first draw from 626,390,161 is about 0.8875.
  constexpr std::string_view COIN = R"(# Songs

## toss
@layer nothing
@jump heads if random > 0.885
@jump tails

## heads
@layer nothing

## tails
@layer nothing

# Layers

## nothing
)";
  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  ASSERT_TRUE(player.play(silent, program(COIN, "toss")));
  EXPECT_EQ(player.playback()->rng, 626390161u);
  ASSERT_TRUE(player.update(silent));
  EXPECT_EQ(player.playback()->song, "heads");
}

constexpr std::string_view LIVE = R"(# Songs

## a
@tempo 960
@layer tone
@layer bound
@tempo param pace 0.5
@jump a if plays < 3
@jump b

## b
@tempo 960
@layer tone
@jump b

# Layers

## tone
sine 0 0 1

## bound
@volume param intensity 0.5
sine 0 0 1
)";

// Updates the player every 5 ms while it plays song `name`, for at most
// five seconds; every update must succeed.
void update_while_in(SongPlayer& player, SoundSystem& system, std::string_view name) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (player.playback() && player.playback()->song == name && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(player.update(system));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(SongUpdate, HandsOverToTheFollowerAtTheEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device
  auto system = SoundSystem::try_new();
  if (!system) GTEST_SKIP() << system.error().message();
  SongPlayer player;
  player.params["intensity"] = 1.6f;
  player.params["pace"] = 2.0f;
  ASSERT_TRUE(player.play(*system, program(LIVE, "a")));
  ASSERT_TRUE(player.update(*system));
  EXPECT_FLOAT_EQ(player.shared()->layer_volume(1), 0.8f);
  update_while_in(player, *system, "a");
  ASSERT_TRUE(player.playback());
  EXPECT_EQ(player.playback()->song, "b");
  EXPECT_EQ(player.playback()->plays.at("a"), 3u);
  // "b" loops by itself through the follower: no end time, no follower.
  EXPECT_EQ(player.playback()->end_time, std::nullopt);
  EXPECT_FALSE(player.shared()->expects_follower());
  EXPECT_TRUE(player.is_playing());
  player.stop();
}

constexpr std::string_view GAPLESS = R"(# Songs

## a
@tempo 960
@layer tone
@jump b via hit sound sine

## b
@tempo 960
@seed 99
@layer hushed
@jump-at 64 a
@jump-at 65 a
@jump b

# Layers

## tone
sine 0 0 1

## hushed
@volume 0
sine 0 0 1

# Motifs

## hit
0 0 1
)";

TEST(SongUpdate, AGaplessSwitchEntersTheFollowerAsEnteringASongDoes) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device
  auto system = SoundSystem::try_new();
  if (!system) GTEST_SKIP() << system.error().message();
  SongPlayer player;
  ASSERT_TRUE(player.play(*system, program(GAPLESS, "a")));
  update_while_in(player, *system, "a");
  ASSERT_TRUE(player.playback());
  ASSERT_EQ(player.playback()->song, "b");
  // b's own positioned jumps, none fired yet, and b's seed.
  EXPECT_EQ(player.playback()->jump_at_fired, (std::vector<bool>{false, false}));
  EXPECT_EQ(player.playback()->rng, 99u);
  // b's only layer is silent: what sounds now is the transition, played in
  // b's mix.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  float peak = 0.0f;
  while (peak == 0.0f && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peak = player.master_levels().peak;
  }
  EXPECT_GT(peak, 0.0f);
  player.stop();
}

TEST(SongUpdateDeathTest, APreparationThreadThatCannotStartEndsTheSong) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device
  if (auto system = SoundSystem::try_new(); !system) GTEST_SKIP() << system.error().message();
  player_test::fresh_children_without_stack_cache();
  EXPECT_EXIT(
      {
        auto system = SoundSystem::try_new();
        if (!system) std::_Exit(3);
        SongPlayer player;
        if (!player.play(*system, program(LIVE, "a"))) std::_Exit(2);
        player_test::leave_no_room_for_threads();
        // "a" ends within half a second: its follower is due at once.
        const auto updated = player.update(*system);
        const bool reported =
            !updated && updated.error().message().starts_with("could not start a render thread: ");
        std::_Exit(reported ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
