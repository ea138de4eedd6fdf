#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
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

// An audio file opened for decoding piece by piece (the format found from
// its content).
class AudioReader {
 public:
  static std::expected<AudioReader, AudioFileError> open(const std::filesystem::path& path);

  AudioReader(AudioReader&&) noexcept;
  AudioReader& operator=(AudioReader&&) noexcept;
  ~AudioReader();

  std::uint16_t channels() const { return channels_; }        // at least 1
  std::uint32_t sample_rate() const { return sample_rate_; }  // above 0
  // The number of frames the file says it holds; none when it does not say.
  // Only a hint: a file can claim anything.
  std::optional<std::uint64_t> frames_hint() const { return frames_hint_; }
  // The room worth reserving for `wanted` samples of a file whose header
  // claims `claimed`: the smaller of the two, but never more than
  // RESERVE_CAP, so that a header cannot make the reader allocate beyond
  // it. Longer files still decode; their storage grows as they are read.
  static constexpr std::uint64_t RESERVE_CAP = std::uint64_t{1} << 24;
  static std::uint64_t reserve_hint(std::optional<std::uint64_t> claimed, std::uint64_t wanted);

  // Decodes the next whole frames into `out` (as many as fit); the number of
  // samples written, 0 at the end of the file.
  std::expected<std::size_t, AudioFileError> read(std::span<float> out);

 private:
  struct Handle;
  explicit AudioReader(std::unique_ptr<Handle> handle);

  std::unique_ptr<Handle> handle_;
  std::uint16_t channels_ = 0;
  std::uint32_t sample_rate_ = 0;
  std::optional<std::uint64_t> frames_hint_;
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
