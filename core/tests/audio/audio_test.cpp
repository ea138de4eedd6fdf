/*
 * Tests the Audio front that the game talks to. Each call queues music commands and sound
 * emissions inside Audio, and take_commands and take_emissions drain those queues. The first group
 * covers the bookkeeping: starting defaults, clamping volumes, mute, rounding intensity, skipping
 * repeated themes, recording emissions at the level they would play, the record limit and the pan
 * law. The second group attaches a manual output and checks that plan_emission draws its variation
 * from the stored generator state. It also checks that commands reach a spawned music thread,
 * which ends when its Audio is dropped.
 */
#include "zorv_core/audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <sstream>
#include <vector>

#include "melodrix/system/sound_system.hpp"

namespace {

using zorv_core::audio::Audio;
using zorv_core::audio::Emission;
using zorv_core::audio::library::MusicTheme;
using Command = zorv_core::audio::music::Command;

// Non-finite input. As the tests below show, a NaN volume or intensity counts as 0, and a NaN pan
// counts as centre.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Builds each Command alternative, so the expected lists read like the calls that produced them.
Command volume(float v) { return {Command::Volume{v}}; }
Command intensity(float v) { return {Command::Intensity{v}}; }
Command theme(MusicTheme t) { return {Command::Theme{t}}; }

TEST(Audio, StartsWithItsDefaultsAndSendsNothing) {
  // A default Audio and a silent one must start the same. Their empty queues show that
  // constructing either sends no volume command.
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
  // Each value is clamped to [0, 1] (2 becomes 1, -1 becomes 0). Every set_volumes call sends one
  // music Volume of master times music, here 1 × 0 = 0, even when that value does not change.
  audio.set_volumes(2.0f, -1.0f, 0.5f);
  EXPECT_EQ(audio.master_volume(), 1.0f);
  EXPECT_EQ(audio.music_volume(), 0.0f);
  EXPECT_EQ(audio.effects_volume(), 0.5f);
  // The music volume sent is 0.5 × 0.8 = 0.4, and the NaN effects volume becomes 0.
  audio.set_volumes(0.5f, 0.8f, NaN);
  EXPECT_EQ(audio.effects_volume(), 0.0f);
  audio.toggle_mute();
  EXPECT_TRUE(audio.muted());
  audio.set_volumes(0.5f, 0.8f, 1.0f);  // while muted the music stays at 0
  audio.toggle_mute();
  EXPECT_FALSE(audio.muted());
  // Traced in order: the first set_volumes gives 0, the second 0.4, the mute 0, the set_volumes
  // while muted 0, and the unmute restores 0.4.
  const std::vector<Command> want = {volume(0.0f), volume(0.4f), volume(0.0f), volume(0.0f),
                                     volume(0.4f)};
  EXPECT_EQ(audio.take_commands(), want);
  EXPECT_TRUE(audio.commands().empty());
}

TEST(Audio, IntensityIsRoundedToTwentiethsAndSentOnlyWhenItChanges) {
  Audio audio = Audio::silent();
  // Rounding to twentieths: 0.52 × 20 = 10.4, which rounds to 10, giving 0.5. Later, 0.53 × 20 =
  // 10.6 rounds to 11, giving 0.55.
  audio.intensity(0.52f);  // 0.5
  audio.intensity(0.51f);  // still 0.5: nothing
  audio.intensity(0.53f);  // 0.55
  audio.theme(MusicTheme::Forest);
  EXPECT_EQ(audio.last_intensity(), -1.0f);
  audio.intensity(0.55f);  // the same value, but a new theme forgets it
  audio.theme(MusicTheme::Forest);  // the current theme: nothing, and the value is kept
  audio.intensity(0.56f);
  // Clamped to 0, which differs from the held 0.55, so intensity(0) is sent. The NaN that follows
  // then matches 0 and sends nothing.
  audio.intensity(-3.0f);
  audio.intensity(NaN);  // counts as 0: nothing
  // Clamped to 1 and sent. 0.976 × 20 = 19.52 rounds to 20, giving 1.0 again, so the last call
  // sends nothing.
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
  // Only the current theme is compared. A second Boot is dropped, but Title after Boss is sent
  // again.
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
  // The level fits master × effects × clamped volume: 0.5 × 0.5 × 1 = 0.25.
  audio.set_volumes(0.5f, 1.0f, 0.5f);
  audio.emit(42, -0.5f, 1.0f);
  audio.play(13);
  audio.cue(1);
  // Cue 1 records id 39 and cue 10 records id 48. Cue 11 records nothing, which is why eight
  // emitting calls leave seven records.
  audio.cue(10);
  audio.cue(11);  // no such cue
  // The record keeps the pan and volume exactly as asked (3 and -1). Only the level reflects the
  // negative volume, which comes out as 0.
  audio.emit(7, 3.0f, -1.0f);
  audio.emit(7, 0.0f, NaN);
  audio.toggle_mute();
  audio.emit(43, 0.0f, 1.0f);
  const std::vector<Emission> want = {
      {42, -0.5f, 1.0f, 0.25f}, {13, 0.0f, 1.0f, 0.25f}, {39, 0.0f, 1.0f, 0.25f},
      {48, 0.0f, 1.0f, 0.25f},  {7, 3.0f, -1.0f, 0.0f},  {43, 0.0f, 1.0f, 0.0f},
  };
  auto got = audio.take_emissions();
  // Index 5 holds the NaN-volume emission. It is checked alone and then erased, because NaN never
  // compares equal and would fail the vector comparison.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[5].level, 0.0f);  // the NaN volume plays nothing
  got.erase(got.begin() + 5);
  EXPECT_EQ(got, want);
  // Without output the generator that varies sounds is not drawn from.
  EXPECT_EQ(audio.random_state(), 0x9E3779B9u);
}

TEST(Audio, RecordsKeepTheNewestUpToTheirLimit) {
  Audio audio = Audio::silent();
  // RECORD_LIMIT + 1 emissions with ids i % 49 push out the oldest one (id 0). The front becomes
  // id 1 and the back is the last id emitted.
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
  // The expected pairs fit √2·cos and √2·sin of (pan + 1)·π/4, each capped at 1. For pan 0.5, the
  // left is √2·cos(3π/8) ≈ 0.5412 and the right is capped to 1. Pans beyond ±1 clamp to the ends,
  // and NaN is centred.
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

namespace {

using melodrix::system::SoundSystem;
using zorv_core::audio::PlayedPart;
using zorv_core::audio::plan_emission;

// One 13/17/5 xorshift step on 32 bits. The tests use it to predict the seeds and the generator
// state that Audio leaves behind.
std::uint32_t xorshift(std::uint32_t s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Has a manual stereo 44100 Hz effects output and no music thread. has_output() is true, so
// audible emissions draw from the generator.
Audio with_effects() { return Audio::with_output(SoundSystem::manual(2, 44100), std::nullopt); }

TEST(AudioEffects, AnEmissionDrawsItsVariationAndOneSeedPerPart) {
  const std::uint32_t start = 0x9E3779B9u;
  std::uint32_t a = start;
  std::uint32_t b = start;
  const std::vector<PlayedPart> first = plan_emission(37, 0.5f, 0.8f, a);
  const std::vector<PlayedPart> again = plan_emission(37, 0.5f, 0.8f, b);
  // Equal starting states give equal plans, so planning depends only on its arguments and the
  // state passed in.
  EXPECT_EQ(first, again);
  ASSERT_EQ(first.size(), 6u);
  // Two draws for pitch and volume, then one seed per part.
  std::uint32_t s = xorshift(xorshift(start));
  for (const PlayedPart& part : first) {
    s = xorshift(s);
    EXPECT_EQ(part.seed, s);
  }
  // Id 37 has six parts, so the state ends 2 + 6 = 8 xorshift steps after the start.
  EXPECT_EQ(a, s);
  // Id 37 has no pitch spread; every part shares the pan and volume factor.
  const auto recipe = zorv_core::audio::sfx::Sfx{37}.parts();
  const auto [left, right] = zorv_core::audio::pan_gains(0.5f);
  // At pan 0.5 the right gain is 1, so dividing a part's right gain by its recipe volume recovers
  // the random volume factor. That factor must lie within 12% of the asked 0.8.
  const float factor = first[0].right / recipe[0].volume;
  EXPECT_NEAR(factor, 0.8f, 0.8f * 0.12f + 1e-6f);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].part.pitch, recipe[i].pitch);
    EXPECT_NEAR(first[i].left, recipe[i].volume * factor * left / right, 1e-6f);
  }
  // The next emission goes on from the state left behind.
  EXPECT_NE(plan_emission(37, 0.5f, 0.8f, a), first);

  // The talk blip spreads 1.5 steps; every part moves by the same offset.
  for (int i = 0; i < 50; ++i) {
    // Id 43 is a single part based at step 26. Fifty draws all stay within the half-open range 26
    // ± 1.5.
    const auto blip = plan_emission(43, 0.0f, 1.0f, a);
    ASSERT_EQ(blip.size(), 1u);
    EXPECT_GE(blip[0].part.pitch, 26.0f - 1.5f);
    EXPECT_LT(blip[0].part.pitch, 26.0f + 1.5f);
  }
  struct Spread {
    std::uint8_t id;
    float steps;
  };
  for (const Spread& c : {Spread{0, 0.8f}, Spread{33, 0.8f}, Spread{34, 0.0f}, Spread{42, 0.0f}, Spread{43, 1.5f},
                          Spread{44, 0.8f}, Spread{45, 0.8f}, Spread{46, 0.0f}, Spread{48, 0.0f}}) {
    EXPECT_EQ(zorv_core::audio::pitch_spread(c.id), c.steps) << int(c.id);
  }
}

TEST(AudioEffects, SilentEmissionsLeaveTheGeneratorAlone) {
  Audio audio = with_effects();
  ASSERT_TRUE(audio.has_output());
  // Each of the next five emissions is inaudible: zero volume, NaN volume, zero effects volume,
  // zero master volume, and mute. None of them may advance random_state.
  audio.emit(5, 0.0f, 0.0f);
  audio.emit(5, 0.0f, NaN);
  audio.set_volumes(1.0f, 1.0f, 0.0f);
  audio.play(5);
  audio.set_volumes(0.0f, 1.0f, 1.0f);
  audio.play(5);
  audio.set_volumes(1.0f, 1.0f, 1.0f);
  audio.toggle_mute();
  audio.play(5);
  EXPECT_EQ(audio.random_state(), 0x9E3779B9u);
  audio.toggle_mute();
  // Once unmuted, id 5 draws twice for pitch and volume, then once for each of its three parts.
  audio.play(5);  // three parts: five draws
  std::uint32_t s = 0x9E3779B9u;
  for (int i = 0; i < 5; ++i) s = xorshift(s);
  EXPECT_EQ(audio.random_state(), s);
}

TEST(AudioEffects, PositionedSoundsPanAgainstTheListenerAndScaleTheirVolume) {
  Audio audio = with_effects();
  audio.listener_x = 100.0f;
  // With the listener at 100, the pans fit (x − 100) / 900 clamped to [−1, 1]: 1000 gives 1, and
  // −2000 gives −1.
  audio.play_at(8, 1000.0f);
  audio.play_at(8, 100.0f);
  audio.play_at(8, -2000.0f);
  // The scaled volumes fit 0.6 + 0.5·clamp(scale, 0, 1). A scale of 3 gives 1.1, −1 gives 0.6, and
  // 0.5 gives 0.85. The pan here is 450 / 900 = 0.5.
  audio.play_scaled(8, 550.0f, 3.0f);
  audio.play_scaled(8, 100.0f, -1.0f);
  audio.play_scaled(8, 100.0f, 0.5f);
  const auto got = audio.take_emissions();
  ASSERT_EQ(got.size(), 6u);
  const float pans[] = {1.0f, 0.0f, -1.0f, 0.5f, 0.0f, 0.0f};
  const float volumes[] = {1.0f, 1.0f, 1.0f, 1.1f, 0.6f, 0.85f};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].pan, pans[i]) << i;
    EXPECT_NEAR(got[i].volume, volumes[i], 1e-6f) << i;
  }
  // Full right: nothing on the left.
  const auto [left, right] = zorv_core::audio::pan_gains(1.0f);
  EXPECT_NEAR(left, 0.0f, 1e-6f);
  EXPECT_EQ(right, 1.0f);
}

TEST(AudioEffects, AnEmissionSoundsOnTheEffectsSystem) {
  Audio audio = with_effects();
  audio.set_volumes(1.0f, 1.0f, 1.0f);
  audio.emit(5, 1.0f, 1.0f);  // full right
  // 8820 stereo frames is 0.2 s at 44100 Hz. That is enough for the sound to show up on the right
  // channel while the left stays near zero.
  std::vector<float> out(2 * 8820);
  audio.effects_system()->pull(out);
  double left = 0.0;
  double right = 0.0;
  for (std::size_t f = 0; f < out.size() / 2; ++f) {
    left += std::fabs(out[2 * f]);
    right += std::fabs(out[2 * f + 1]);
  }
  EXPECT_GT(right, 1.0);
  EXPECT_LT(left, right * 1e-6);
}

TEST(AudioMusic, CommandsReachTheMusicThreadAndItEndsWithTheAudio) {
  std::promise<std::vector<Command>> heard;
  auto future = heard.get_future();
  std::ostringstream errors;
  // This thread body collects commands until recv() returns empty. That happens once the Audio
  // holding the thread is destroyed at the end of the inner block.
  auto thread = zorv_core::audio::music::MusicThread::spawn_with(
      [&heard](zorv_core::audio::music::Receiver& commands) {
        std::vector<Command> got;
        while (auto command = commands.recv()) got.push_back(*command);
        heard.set_value(got);
      },
      errors);
  ASSERT_TRUE(thread);
  {
    Audio audio = Audio::with_output(SoundSystem::manual(2, 44100), std::move(thread));
    EXPECT_TRUE(audio.has_music());
    audio.set_volumes(0.5f, 0.5f, 1.0f);
    audio.theme(MusicTheme::Menu);
    audio.intensity(0.33f);
    audio.toggle_mute();
  }
  // The bounded wait turns a thread that never ends into a failure instead of a hang.
  ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The commands arrive in order. Volume 0.5 × 0.5 = 0.25, then the theme, then intensity 0.33 ×
  // 20 = 6.6 rounded to 7 (0.35), then the muted volume 0.
  EXPECT_EQ(future.get(), (std::vector<Command>{volume(0.25f), theme(MusicTheme::Menu), intensity(0.35f),
                                                volume(0.0f)}));
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
