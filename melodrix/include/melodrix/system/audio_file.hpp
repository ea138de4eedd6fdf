#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reading and writing audio files (WAV, FLAC, Ogg Vorbis, MP3), and the
// offline conversions of decoded samples.
namespace melodrix::system {

struct DecodedAudio {
  std::vector<float> samples;  // interleaved by channel, -1..1
  std::uint16_t channels = 0;  // at least 1
  std::uint32_t sample_rate = 0;  // above 0
};

struct AudioFileError {
  enum class Kind : std::uint8_t {
    Open,    // the file could not be opened: the system's error text
    Decode,  // the decoder refused it: the decoder's text
    Encode,  // writing failed: the encoder's text
  };
  Kind kind;
  std::string text;
};

// Decodes a whole file (the format found from its content), at most
// `frame_limit` frames when given.
std::expected<DecodedAudio, AudioFileError> decode_file(const std::filesystem::path& path,
                                                        std::optional<std::uint64_t> frame_limit = std::nullopt);

enum class AudioFormat : std::uint8_t { Wav16, WavFloat, Flac, OggVorbis, Mp3 };

// Writes interleaved samples as a file of that format; integer formats clip
// at full scale.
std::expected<void, AudioFileError> encode_file(const std::filesystem::path& path, std::span<const float> samples,
                                                std::uint16_t channels, std::uint32_t sample_rate,
                                                AudioFormat format);

// One channel: each frame's mean.
std::vector<float> to_mono(std::span<const float> samples, std::uint16_t channels);

// A mono stream at another rate by linear interpolation: floor(n x to /
// from) samples, sample i read at position i x from / to. Equal rates copy.
std::vector<float> resample_linear(std::span<const float> mono, std::uint32_t from_rate, std::uint32_t to_rate);

}  // namespace melodrix::system
