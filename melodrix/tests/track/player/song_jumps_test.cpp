/*
 * Tests song jumps. test_condition compares a source with a threshold: the play count passed in, a
 * param read from values, then defaults, then 0, or a random draw. next_random advances an
 * xorshift state held in Playback::rng. trigger_jump follows a song's jump by index, whatever its
 * condition, and replaces the playing song.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/graph.hpp"
#include "melodrix/track/player/song_player.hpp"

namespace {

using melodrix::system::SoundSystem;
using melodrix::track::graph::SongProgram;
using melodrix::track::multisong::Comparison;
using melodrix::track::multisong::ConditionSource;
using melodrix::track::multisong::JumpCondition;
using melodrix::track::player::PlayerError;
using melodrix::track::player::song_player::Params;
using melodrix::track::player::song_player::Playback;
using melodrix::track::player::song_player::SongPlayer;

// Each condition is tested with a play count of 2. A NaN param makes every comparison false except
// NotEqual, and a name found nowhere reads as 0.
TEST(SongJumps, ConditionsCompareTheirSourceWithTheThreshold) {
  const Params values = {{"mood", 0.5f}, {"odd", NAN}};
  const Params defaults = {{"mood", 9.0f}, {"calm", 2.0f}};
  const ConditionSource plays{ConditionSource::Plays{}};
  auto param = [](const char* name) { return ConditionSource{ConditionSource::Param{name}}; };
  struct Case {
    JumpCondition condition;
    bool holds;
  };
  const Case cases[] = {
      {{plays, Comparison::Less, 3.0f}, true},           {{plays, Comparison::LessEqual, 2.0f}, true},
      {{plays, Comparison::Greater, 2.0f}, false},       {{plays, Comparison::GreaterEqual, 2.0f}, true},
      {{plays, Comparison::Equal, 2.0f}, true},          {{plays, Comparison::NotEqual, 2.0f}, false},
      {{param("mood"), Comparison::Equal, 0.5f}, true},  {{param("calm"), Comparison::Equal, 2.0f}, true},
      {{param("none"), Comparison::Equal, 0.0f}, true},  {{param("odd"), Comparison::NotEqual, 1.0f}, true},
      {{param("odd"), Comparison::LessEqual, 1.0f}, false}, {{param("odd"), Comparison::GreaterEqual, 1.0f}, false},
  };
  Playback playback;
  for (const Case& c : cases) {
    EXPECT_EQ(playback.test_condition(c.condition, 2, values, defaults), c.holds)
        << static_cast<int>(c.condition.comparison);
  }
  // Conditions that draw no random number leave the state at its seed.
  EXPECT_EQ(playback.rng, melodrix::track::player::song_player::RNG_SEED);
}

TEST(SongJumps, RandomDrawsFollowTheXorshiftState) {
  Playback playback;
  playback.rng = 1;
  // 1 -> 1 ^ (1 << 13) = 8193 -> 8193 ^ 0 -> 8193 ^ (8193 << 5) = 270369.
  EXPECT_EQ(playback.next_random(), 270369.0f * 2.3283064e-10f);
  EXPECT_EQ(playback.rng, 270369u);
  const JumpCondition random{ConditionSource{ConditionSource::Random{}}, Comparison::Equal, 0.0f};
  // Zero is a fixed point of xorshift, so the draw is 0, Equal 0 holds, and the state stays 0.
  playback.rng = 0;
  EXPECT_TRUE(playback.test_condition(random, 0, {}, {}));
  EXPECT_EQ(playback.rng, 0u);
}

constexpr std::string_view TEXT = R"(# Songs

## start
@tempo 120 180
@layer nothing
@jump other if plays > 100
@jump other tempo ×2 via hit sound nobody

## other
@layer nothing

# Layers

## nothing

# Motifs

## hit
0 0 1
)";

// The start song's first jump requires plays > 100, yet trigger_jump takes it. Index 2 is past its
// two jumps and fails with NoJump. With no song playing, the call succeeds and does nothing.
TEST(SongJumps, TriggerJumpTakesTheJumpWhateverItsCondition) {
  auto program = SongProgram::from_sources("m", {{"m", std::string(TEXT)}});
  ASSERT_TRUE(program) << program.error().message();
  SoundSystem silent = SoundSystem::silent();
  SongPlayer player;
  EXPECT_TRUE(player.trigger_jump(silent, 0));  // nothing plays yet
  ASSERT_TRUE(player.play(silent, *program));
  EXPECT_EQ(player.trigger_jump(silent, 2).error(), PlayerError{PlayerError::NoJump{2}});
  ASSERT_TRUE(player.trigger_jump(silent, 0));
  EXPECT_EQ(player.playback()->song, "other");

  // A factor on the tempo reached at the end of the ramp: 2 x 120 x 1.5. The
  // transition's sound is never rendered without a live mix.
  ASSERT_TRUE(player.play(silent, *program));
  ASSERT_TRUE(player.trigger_jump(silent, 1));
  EXPECT_EQ(player.playback()->song, "other");
  EXPECT_EQ(player.tempo().bpm, 360.0f);
}

}  // namespace
