/*
 * Renders songs from one parsed document into per-layer stems, a stereo mix, and an as-played
 * render that repeats loops and applies parameter values. At tempo 60 a beat lasts one second, or
 * 44100 frames. Output is interleaved stereo, so one beat is 2 * 44100 samples. The songs exercise
 * volume scaling, mute and solo (and ignoring them), soft clipping of loud sums, error messages,
 * and looping layers with a bound volume.
 */
#include "melodrix/track/export.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "melodrix/track/player/render.hpp"
#include "player/document_support.hpp"

namespace {

namespace export_ = melodrix::track::export_;
using melodrix::track::player::soft_clip;

// At 60 bpm a beat is 44,100 frames.
constexpr std::string_view TEXT = R"(# Songs

## band
@tempo 60
@layer long
@layer short
@layer quiet
@layer muted

## solo
@tempo 60
@layer long
@layer short
@layer star

## none
@tempo 60
@layer muted

## loud
@tempo 60
@layer hot
@layer hot_too

## looped
@tempo 60
@length 4
@layer beat
@layer bound

## broken
@tempo 60
@layer long
@layer echoing

# Layers

## long
sine 0 0 2

## short
sine 0 7 1
@volume 0.5

## quiet
@volume 0
sine 0 3 2

## muted
@mute true
sine 0 12 1

## star
@solo true
sine 0 -12 1

## hot
@volume 3
sine 0 0 0.5

## hot_too
@volume 3
sine 0 0 0.5

## beat
@loop 1
sine 0 0 0.5

## bound
@volume param level
sine 0 5 4

## echoing
@effect reverb nowhere
sine 0 0 1
)";

// Parsed on first use and shared by every test as a function-local static.
const melodrix::track::multisong::TrackDocument& doc() {
  static const auto document = player_test::document(TEXT);
  return document;
}

// Also true for an empty vector.
bool silent(const std::vector<float>& samples) {
  for (const float s : samples) {
    if (s != 0.0f) return false;
  }
  return true;
}

TEST(SongExport, StemsArePaddedToTheLongestAndScaledByTheirVolume) {
  // One stem per @layer, in declaration order. A muted layer still takes its slot, holding an
  // empty stem.
  const auto stems = export_::render_song_stems(doc(), "band", std::nullopt);
  ASSERT_TRUE(stems) << stems.error().message();
  ASSERT_EQ(stems->size(), 4u);
  const auto& long_stem = (*stems)[0];
  // The long layer lasts 2 beats of 2 channels.
  EXPECT_GE(long_stem.size(), 2u * 2 * 44100);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*stems)[i].size(), long_stem.size()) << i;
  // The short layer ends after its beat, then zeros; volume 0 gives a stem of
  // zeros; the muted layer gives none.
  EXPECT_FALSE(silent((*stems)[1]));
  // Index 2 * 44100 + 2 * 4410 is frame 48510, 0.1 s after the short layer's one beat ends.
  EXPECT_EQ((*stems)[1][2 * 44100 + 2 * 4410], 0.0f);
  EXPECT_TRUE(silent((*stems)[2]));
  EXPECT_TRUE((*stems)[3].empty());

  // The stereo mix is the stems summed and soft-clipped, as long as the
  // longest layer.
  const auto mix = export_::render_song_stereo(doc(), "band", std::nullopt);
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->size(), long_stem.size());
  // Checks every 97th sample rather than all of them.
  for (std::size_t k = 0; k < mix->size(); k += 97) {
    EXPECT_EQ((*mix)[k], soft_clip((*stems)[0][k] + (*stems)[1][k] + (*stems)[2][k])) << k;
  }
}

TEST(SongExport, MuteAndSoloDecideWhatRendersUnlessIgnored) {
  const auto solo = export_::render_song_stems(doc(), "solo", std::nullopt);
  ASSERT_TRUE(solo);
  // The soloed star layer silences the others by leaving their stems empty.
  EXPECT_TRUE((*solo)[0].empty());
  EXPECT_TRUE((*solo)[1].empty());
  EXPECT_FALSE((*solo)[2].empty());
  const auto solo_mix = export_::render_song_stereo(doc(), "solo", std::nullopt);
  ASSERT_EQ(solo_mix->size(), (*solo)[2].size());
  for (std::size_t k = 0; k < solo_mix->size(); k += 101) EXPECT_EQ((*solo_mix)[k], soft_clip((*solo)[2][k]));

  const auto none = export_::render_song_stems(doc(), "none", std::nullopt);
  ASSERT_TRUE(none);
  // The song's only layer is muted, so the mix is empty too.
  EXPECT_TRUE((*none)[0].empty());
  EXPECT_TRUE(export_::render_song_stereo(doc(), "none", std::nullopt)->empty());

  // The final false makes the render ignore mute and solo, so every layer renders.
  const auto all = export_::render_song_stems_with(doc(), "solo", std::nullopt, false);
  ASSERT_TRUE(all);
  for (const auto& stem : *all) EXPECT_FALSE(stem.empty());
  EXPECT_FALSE(export_::render_song_stereo_with(doc(), "none", std::nullopt, false)->empty());
}

TEST(SongExport, LoudLayersAreSoftClippedNotCut) {
  const auto mix = export_::render_song_stereo(doc(), "loud", std::nullopt);
  ASSERT_TRUE(mix);
  float peak = 0.0f;
  for (const float s : *mix) {
    ASSERT_FALSE(std::isnan(s));
    peak = std::max(peak, std::fabs(s));
  }
  // A peak above 0.8 but below 1 shows the sum was bent by the clip curve rather than cut flat at
  // a limit.
  EXPECT_GT(peak, 0.8f);
  EXPECT_LT(peak, 1.0f);
  // Two layers of 0.6 at one instant make 1.2, which clips to 0.8 + k tanh(2).
  EXPECT_NEAR(soft_clip(0.6f * 1.0f + 0.6f), 0.8f + 0.19999999f * std::tanh(2.0f), 1e-6f);
}

TEST(SongExport, FailuresComeBackWhole) {
  // Errors arrive as one full message, with no partial result.
  EXPECT_EQ(export_::render_song_stereo(doc(), "absent", std::nullopt).error().message(), "unknown song 'absent'");
  EXPECT_EQ(export_::render_song_stems(doc(), "broken", std::nullopt).error().message(), "unknown reverb 'nowhere'");
}

TEST(SongExport, AsPlayedRepeatsLoopingLayersToTheSongsEnd) {
  // The parameter map sets level to 0. The song length of 4 beats comes from @length, not from the
  // layers.
  const auto quiet = export_::render_song_as_played(doc(), "looped", std::nullopt, {{"level", 0.0f}});
  ASSERT_TRUE(quiet) << quiet.error().message();
  // 4 beats of interleaved stereo.
  ASSERT_EQ(quiet->size(), 2u * 4 * 44100);
  // The one-beat loop sounds in every beat, the same each time.
  for (std::size_t beat = 1; beat < 4; ++beat) {
    // Every 211th sample of beat 0 is compared with the same offset in beats 1 to 3.
    for (std::size_t k = 0; k < 2 * 44100; k += 211) {
      ASSERT_EQ((*quiet)[k], (*quiet)[beat * 2 * 44100 + k]) << beat << " " << k;
    }
  }
  // The start of the last beat is not silent, so the loop runs to the song's end.
  EXPECT_FALSE(silent(std::vector<float>(quiet->begin() + 3 * 2 * 44100, quiet->begin() + 3 * 2 * 44100 + 2000)));
  // The bound layer follows the value given.
  const auto loud = export_::render_song_as_played(doc(), "looped", std::nullopt, {{"level", 1.0f}});
  ASSERT_TRUE(loud);
  // Frame 66155 lies 1.5 beats in, after the looped half-beat sine has stopped, so any difference
  // comes from the bound layer's level.
  EXPECT_NE((*loud)[2 * 44100 + 2 * 22050 + 10], (*quiet)[2 * 44100 + 2 * 22050 + 10]);
}

}  // namespace
