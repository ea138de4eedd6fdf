/*
 * Tests the player's sample helpers. load_sample decodes an audio file into one channel at 44100
 * Hz and keeps it in a SampleCache keyed by the path as spelled. choose_zone picks a zone for a
 * pitch. resample_with_volume reads a buffer at a rate under a volume curve. sample_oneshot
 * renders a document sound's sample at a pitch. The SampleFiles fixture encodes test signals into
 * a temporary folder, and each test reads them back through these helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document_support.hpp"
#include "melodrix/system/audio_file.hpp"
#include "melodrix/track/player/samples.hpp"
#include "melodrix/track/player/voices.hpp"
#include "scalars/consts.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

using scalars::consts::f32::TAU;

namespace fs = std::filesystem;
namespace player = melodrix::track::player;
using melodrix::song::sound::SampleZone;
using melodrix::system::AudioFormat;
using melodrix::track::player::DocumentBank;

class SampleFiles : public testing::Test {
 protected:
  // Encodes the samples as name inside the temporary folder and returns the path. A failed encode
  // is only a non-fatal expectation that carries the error text, so the test carries on with the
  // returned path.
  fs::path write(const std::string& name, const std::vector<float>& samples, std::uint16_t channels = 1,
                 std::uint32_t rate = 44100, AudioFormat format = AudioFormat::WavFloat) {
    const fs::path path = folder_ / name;
    const auto written = melodrix::system::encode_file(path, samples, channels, rate, format);
    EXPECT_TRUE(written) << name << ": " << (written ? "" : written.error().text);
    return path;
  }

  const zorv_testing::TempFolder temp_{"samples"};
  // Refers into temp_, so it must stay declared after temp_: members are initialized in
  // declaration order.
  const fs::path& folder_ = temp_.path;
};

// Element i is i * step, so ramp(100, 0.01f) runs from 0 to 0.99.
std::vector<float> ramp(std::size_t n, float step) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(i) * step;
  return v;
}

// A sine of amplitude 0.5, whose RMS is 0.5 / sqrt(2), about 0.3536, the level
// DecodesEveryFileFormat checks for.
std::vector<float> tone(std::size_t n, float hz, std::uint32_t rate) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = 0.5f * std::sin(TAU * hz * static_cast<float>(i) / static_cast<float>(rate));
  return v;
}

TEST_F(SampleFiles, LoadsOncePerSpellingIntoTheCache) {
  const fs::path path = write("kick.wav", ramp(100, 0.01f));
  player::SampleCache cache;
  const auto first = player::load_sample(path, cache);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(**first, ramp(100, 0.01f));

  // Overwrites the file with a shorter ramp. A second load under the same spelling must still give
  // the first decode, taken from the cache.
  write("kick.wav", ramp(10, 0.05f));
  EXPECT_EQ(**player::load_sample(path, cache), ramp(100, 0.01f));  // the file is not touched
  // The "./" spelling is a different cache key, so this decodes the new 10-sample file and leaves
  // two entries in the cache.
  const auto respelled = player::load_sample(folder_ / "." / "kick.wav", cache);
  ASSERT_TRUE(respelled);
  EXPECT_EQ((*respelled)->size(), 10u);
  EXPECT_EQ(cache.size(), 2u);
}

// Each stereo frame is averaged to one value: frame i gives (0.02i + 0.02i + 0.2) / 2 = 0.02i +
// 0.1. Going from 22,050 to 44,100 Hz doubles 50 frames to 100, and index 1 falls between 0.1 and
// 0.12, giving 0.11.
TEST_F(SampleFiles, MixesDownAndResamplesTo44100) {
  // Stereo at 22,050 Hz: left 0, 0.2, 0.4 ..., right the same + 0.2.
  std::vector<float> stereo;
  for (int i = 0; i < 50; ++i) {
    stereo.push_back(0.2f * static_cast<float>(i) / 10.0f);
    stereo.push_back(0.2f * static_cast<float>(i) / 10.0f + 0.2f);
  }
  const fs::path path = write("pad.wav", stereo, 2, 22050);
  player::SampleCache cache;
  const auto sample = player::load_sample(path, cache);
  ASSERT_TRUE(sample);
  ASSERT_EQ((*sample)->size(), 100u);
  EXPECT_FLOAT_EQ((**sample)[0], 0.1f);
  EXPECT_FLOAT_EQ((**sample)[1], 0.11f);
  EXPECT_FLOAT_EQ((**sample)[2], 0.12f);
}

TEST_F(SampleFiles, DecodesEveryFileFormat) {
  for (const auto& [name, format] : {std::pair{"a.flac", AudioFormat::Flac}, std::pair{"a.ogg", AudioFormat::OggVorbis},
                                     std::pair{"a.mp3", AudioFormat::Mp3}, std::pair{"a16.wav", AudioFormat::Wav16}}) {
    // Lossy formats can pad or trim frames and change the waveform, hence the 2000-sample
    // tolerance on length and 0.03 on RMS.
    const fs::path path = write(name, tone(44100, 440.0f, 44100), 1, 44100, format);
    player::SampleCache cache;
    const auto sample = player::load_sample(path, cache);
    ASSERT_TRUE(sample) << name << ": " << sample.error().message();
    EXPECT_NEAR(static_cast<double>((*sample)->size()), 44100.0, 2000.0) << name;
    double energy = 0.0;
    for (float v : **sample) energy += static_cast<double>(v) * v;
    EXPECT_NEAR(std::sqrt(energy / static_cast<double>((*sample)->size())), 0.3536, 0.03) << name;
  }
}

// An open failure appends the system's error text to a message naming the path. A file that opens
// but will not decode is a DecodeAudioFile error. A failed load adds nothing to the cache.
TEST_F(SampleFiles, FailuresNameThePath) {
  player::SampleCache cache;
  const auto missing = player::load_sample(folder_ / "none.wav", cache);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "could not open audio file '" + (folder_ / "none.wav").string() + "': No such file or directory");
  std::filesystem::create_directory(folder_ / "folder.wav");
  const auto folder = player::load_sample(folder_ / "folder.wav", cache);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().message(),
            "could not open audio file '" + (folder_ / "folder.wav").string() + "': Is a directory");
  std::ofstream(folder_ / "junk.wav") << "not audio at all";
  const auto junk = player::load_sample(folder_ / "junk.wav", cache);
  ASSERT_FALSE(junk);
  EXPECT_TRUE(junk.error().is<player::PlayerError::DecodeAudioFile>());
  EXPECT_TRUE(junk.error().message().starts_with("could not decode audio file '" + (folder_ / "junk.wav").string() + "': "));
  EXPECT_TRUE(cache.empty());
}

// A pitch inside a zone's range picks it, otherwise the zone nearest by range edge wins, and ties
// go to the earlier zone. For example, 11.5 is 0.5 from both a and b and picks a. With apart, 20
// is 9 from a and 4 from b and picks b. A single zone is always picked, and an empty list gives
// nullopt.
TEST(SampleZones, ChoosesByPitch) {
  const std::vector<SampleZone> two{{"a", 0.0f, 11.0f}, {"b", 12.0f, 23.0f}};
  EXPECT_EQ(player::choose_zone(two, 11.5f), 0u);
  EXPECT_EQ(player::choose_zone(two, 30.0f), 1u);
  EXPECT_EQ(player::choose_zone(two, -5.0f), 0u);
  EXPECT_EQ(player::choose_zone(two, 12.0f), 1u);
  const std::vector<SampleZone> apart{{"a", 0.0f, 11.0f}, {"b", 24.0f, 35.0f}};
  EXPECT_EQ(player::choose_zone(apart, 17.5f), 0u);
  EXPECT_EQ(player::choose_zone(apart, 20.0f), 1u);
  EXPECT_EQ(player::choose_zone({{"a", 0.0f, 11.0f}}, 50.0f), 0u);
  EXPECT_EQ(player::choose_zone({}, 0.0f), std::nullopt);
  // A zone without any distance ranks after the others.
  EXPECT_EQ(player::choose_zone({{"a", NAN, NAN}, {"b", 40.0f, 50.0f}}, 0.0f), 1u);
}

// Output index i reads the source at i * rate, interpolating linearly and holding the last sample
// past the end. It is then scaled by the volume curve and by the final gain argument. An empty
// curve or an empty source gives silence of the requested length.
TEST(ResampleWithVolume, ReadsBetweenSamplesAndHoldsTheLast) {
  const std::vector<float> source{0, 1, 2, 3};
  const melodrix::song::WavePoint unit{0.0f, 1.0f, melodrix::song::CurveKind::linear()};
  // At rate 0.5, index 3 reads position 1.5, giving 1.5. Index 7 reads position 3.5, past the end,
  // and holds 3.
  EXPECT_EQ(player::resample_with_volume(source, 0.5f, std::span(&unit, 1), 8, 1.0f),
            (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3}));
  // At rate 2 the reads are 0, 2, then 3 held twice, each halved by the gain 0.5.
  EXPECT_EQ(player::resample_with_volume(source, 2.0f, std::span(&unit, 1), 4, 0.5f),
            (std::vector<float>{0, 1, 1.5f, 1.5f}));
  const std::vector<melodrix::song::WavePoint> fade{{0.0f, 1.0f, melodrix::song::CurveKind::linear()},
                                                     {1.0f, 0.0f, melodrix::song::CurveKind::linear()}};
  // With a constant source, the output is the fade curve itself: 1 - i/4 for index i of 4.
  EXPECT_EQ(player::resample_with_volume(std::vector<float>(4, 1.0f), 1.0f, fade, 4, 1.0f),
            (std::vector<float>{1, 0.75f, 0.5f, 0.25f}));
  EXPECT_TRUE(player::resample_with_volume(source, 1.0f, {}, 3, 1.0f) == std::vector<float>(3, 0.0f));
  EXPECT_EQ(player::resample_with_volume({}, 1.0f, std::span(&unit, 1), 2, 1.0f), std::vector<float>(2, 0.0f));
}

// The kick sound has @volume 0.5, so at pitch 0 sample 500 is 0.5 * 0.5 = 0.25. Each 12 semitones
// up doubles the read rate and halves the length (1000 to 500), and 12 down halves the rate and
// doubles it (2000). A sound with both an oscillator and a sample still renders the sample's
// length. A sound without a sample is an unknown sound. Without a base folder, the relative path
// is opened as written.
TEST_F(SampleFiles, OneShotPlaysTheZoneAtItsPitch) {
  write("kick.wav", ramp(1000, 0.001f));
  const auto doc = player_test::document(R"(# Sounds

## kick
@sample "kick.wav"
@volume 0.5

## both
sine 1
@sample "kick.wav"

## synth
sine 1
)");
  const DocumentBank bank(doc);
  const auto base = std::optional<fs::path>(folder_);
  const auto same = player::voices::sample_oneshot(bank, "kick", 0.0f, base, 0);
  ASSERT_TRUE(same) << same.error().message();
  EXPECT_EQ(same->channels(), 1u);
  ASSERT_EQ(same->samples().size(), 1000u);
  EXPECT_FLOAT_EQ(same->samples()[500], 0.25f);
  EXPECT_EQ(player::voices::sample_oneshot(bank, "kick", 12.0f, base, 0)->samples().size(), 500u);
  const auto slow = player::voices::sample_oneshot(bank, "kick", -12.0f, base, 0);
  ASSERT_EQ(slow->samples().size(), 2000u);
  EXPECT_FLOAT_EQ(slow->samples()[3], 0.5f * 0.0015f);  // halfway between two source samples
  EXPECT_EQ(player::voices::sample_oneshot(bank, "both", 0.0f, base, 0)->samples().size(), 1000u);
  EXPECT_TRUE(player::voices::sample_oneshot_varied(bank, "kick", 0.0f, base));

  EXPECT_EQ(player::voices::sample_oneshot(bank, "synth", 0.0f, base, 0).error().message(), "unknown sound 'synth'");
  EXPECT_EQ(player::voices::sample_oneshot(bank, "kick", 0.0f, std::nullopt, 0).error().message(),
            "could not open audio file 'kick.wav': No such file or directory");
}

}  // namespace
