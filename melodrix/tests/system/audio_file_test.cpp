/*
 * Tests of AudioReader: how far a header's claimed length may raise the reserve hint, and reading
 * back a written three-channel float WAV in chunks that always hold whole frames.
 */
#include "melodrix/system/audio_file.hpp"
#include "zorv_testing/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using melodrix::system::AudioReader;

TEST(AudioReader, AHeaderCannotReserveBeyondTheCap) {
  struct Case {
    std::optional<std::uint64_t> claimed;
    std::uint64_t wanted;
    std::uint64_t reserved;
  };
  // No claim reserves nothing, a claim below the wanted count is taken as it is, a larger claim is
  // cut to the wanted count, and RESERVE_CAP bounds the largest values.
  const Case cases[] = {
      {std::nullopt, 1000, 0},
      {800, 1000, 800},
      {5000, 1000, 1000},
      {UINT64_MAX, UINT64_MAX, AudioReader::RESERVE_CAP},
  };
  for (const Case& c : cases) EXPECT_EQ(AudioReader::reserve_hint(c.claimed, c.wanted), c.reserved);
}

TEST(AudioReader, ReadsAFileInWholeFrames) {
  const zorv_testing::TempFolder folder("audio-reader");
  const auto path = folder / "reader.wav";
  std::vector<float> samples;
  for (int i = 0; i < 300; ++i) samples.push_back(static_cast<float>(i % 7) / 8.0f - 0.375f);
  ASSERT_TRUE(melodrix::system::encode_file(path, samples, 3, 22050, melodrix::system::AudioFormat::WavFloat));
  auto reader = AudioReader::open(path);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->channels(), 3);
  EXPECT_EQ(reader->sample_rate(), 22050u);
  EXPECT_EQ(reader->frames_hint(), 100u);
  std::vector<float> all;
  // A chunk of 32 samples fits ten 3-channel frames, so each read returns a multiple of 3, and a
  // read of 0 marks the end.
  std::vector<float> chunk(32);  // not a whole number of frames: 10 frames fit
  while (true) {
    auto got = reader->read(chunk);
    ASSERT_TRUE(got);
    if (*got == 0) break;
    EXPECT_EQ(*got % 3, 0u);
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(*got));
  }
  EXPECT_EQ(all, samples);
  EXPECT_EQ(melodrix::system::decode_file(path)->samples, samples);
  // A limit of 4 yields 12 samples, four frames across three channels.
  EXPECT_EQ(melodrix::system::decode_file(path, 4)->samples.size(), 12u);
  std::filesystem::remove(path);

  const auto missing = AudioReader::open(path);
  ASSERT_FALSE(missing);
  // Once the file has been removed, open reports an Open error.
  EXPECT_EQ(missing.error().kind, melodrix::system::AudioFileError::Kind::Open);
}

}  // namespace
