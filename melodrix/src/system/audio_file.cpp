/*
 * Reads and writes audio files through libsndfile, which reaches the file only through a buffered
 * stdio stream and the virtual I/O callbacks below. AudioReader::open opens the file under a size
 * limit and starts the decoder on that stream. It keeps both in a Handle that closes them, and
 * checks the channel count and sample rate. read then decodes whole interleaved float frames.
 * decode_file keeps calling read until the file ends or an optional frame limit is reached.
 * encode_file writes interleaved floats in one call, with clipping on, then flushes. to_mono and
 * resample_linear are plain conversions on sample buffers.
 */
#include "melodrix/system/audio_file.hpp"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <system_error>

#include "scalars/convert.hpp"
#include "scalars/file.hpp"

namespace melodrix::system {

namespace {

// Size of the stdio buffer each reader's stream gets through setvbuf, so libsndfile's many small
// reads are served from memory.
constexpr std::size_t READ_BUFFER_BYTES = 8192;
// Target size of the float buffer that decode_file refills; chunk_samples rounds it down to whole
// frames.
constexpr std::size_t CHUNK_SAMPLES = 8192;
// Samples and recordings run to a few tens of megabytes; a file of hours
// would only fill the memory with its decoded samples.
constexpr scalars::file::Limit AUDIO_FILE_LIMIT{256};

// Frames x channels, saturating.
std::uint64_t samples_of(std::uint64_t frames, std::uint64_t channels) {
  // Needs channels above zero; decode_file passes a reader's channel count, which open keeps at 1
  // or more. Example: frames 2^63 with 4 channels exceeds UINT64_MAX / 4, so the result is
  // UINT64_MAX rather than a wrapped product.
  return frames > UINT64_MAX / channels ? UINT64_MAX : frames * channels;
}

// Lets File close its stream with fclose when it goes out of scope.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Lets Snd close the decoder or encoder with sf_close when it goes out of scope.
struct SndCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using Snd = std::unique_ptr<SNDFILE, SndCloser>;

// libsndfile reads through our own buffered file so that opening errors
// are the system's and decoding errors the decoder's.
sf_count_t file_length(void* user) {
  // Reports the size by seeking to the end and then back to the saved position, so the stream's
  // read position is unchanged.
  std::FILE* file = static_cast<std::FILE*>(user);
  const long here = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end;
}

sf_count_t file_seek(sf_count_t offset, int whence, void* user) {
  std::FILE* file = static_cast<std::FILE*>(user);
  // Passes libsndfile's whence straight to fseek and answers with the new position, or -1 when the
  // seek fails.
  if (std::fseek(file, static_cast<long>(offset), whence) != 0) return -1;
  return std::ftell(file);
}

sf_count_t file_read(void* data, sf_count_t count, void* user) {
  // An element size of 1 makes fread's result a byte count, which is short at end of file or on
  // error.
  return static_cast<sf_count_t>(std::fread(data, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(user)));
}

// Only encode_file's write mode uses this; like the read callback it answers in bytes.
sf_count_t file_write(const void* data, sf_count_t count, void* user) {
  return static_cast<sf_count_t>(
      std::fwrite(data, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(user)));
}

sf_count_t file_tell(void* user) { return std::ftell(static_cast<std::FILE*>(user)); }

// The callbacks go in SF_VIRTUAL_IO's field order: length, seek, read, write, tell.
SF_VIRTUAL_IO virtual_io() { return SF_VIRTUAL_IO{file_length, file_seek, file_read, file_write, file_tell}; }

// Turns an errno value into the platform's message for it.
std::string system_error_text(int code) { return std::error_code(code, std::system_category()).message(); }

int format_code(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav16:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioFormat::WavFloat:
      return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case AudioFormat::Flac:
      // FLAC is stored as 16-bit PCM, so float samples are quantised on the way out.
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFormat::OggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFormat::Mp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  // Reached only for a value outside the listed enumerators; it falls back to 16-bit WAV.
  return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

// Whole frames of about CHUNK_SAMPLES samples, at least one frame.
std::size_t chunk_samples(std::uint16_t channels) {
  // Example: 3 channels give 8192 / 3 * 3 = 8190 samples. A count of 0 is treated as 1. With 10000
  // channels the rounding gives 0, so the max keeps one frame of 10000.
  const std::size_t frame = std::max<std::size_t>(channels, 1);
  return std::max(frame, CHUNK_SAMPLES / frame * frame);
}

}  // namespace

// Members are destroyed in reverse order, so the decoder in sound is closed before the stream in
// file that it reads from.
struct AudioReader::Handle {
  File file;
  SF_VIRTUAL_IO io = virtual_io();
  Snd sound;
};

// Only open builds readers; it fills in the format fields after this.
AudioReader::AudioReader(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
AudioReader::AudioReader(AudioReader&&) noexcept = default;
AudioReader& AudioReader::operator=(AudioReader&&) noexcept = default;
AudioReader::~AudioReader() = default;

std::expected<AudioReader, AudioFileError> AudioReader::open(const std::filesystem::path& path) {
  // A folder is refused here, by name, rather than left to the decoder,
  // which would only call it an unknown format.
  auto opened = scalars::file::open(path, AUDIO_FILE_LIMIT);
  // Failures from scalars::file::open, its size limit included, come back as Open errors carrying
  // its reason.
  if (!opened) return std::unexpected(AudioFileError{AudioFileError::Kind::Open, opened.error().reason()});
  auto handle = std::make_unique<Handle>();
  // The stream passes into File, so FileCloser closes it on every later return.
  handle->file.reset(opened->release());
  // setvbuf must come before any I/O on the stream, so it runs before sf_open_virtual's first
  // read.
  std::setvbuf(handle->file.get(), nullptr, _IOFBF, READ_BUFFER_BYTES);
  // libsndfile wants a zeroed SF_INFO when reading; it fills in the format, channels, rate and
  // frame count.
  SF_INFO info{};
  handle->sound.reset(sf_open_virtual(&handle->io, SFM_READ, &info, handle->file.get()));
  // Passing nullptr asks libsndfile for the error left by the failed open.
  if (!handle->sound) return std::unexpected(AudioFileError{AudioFileError::Kind::Decode, sf_strerror(nullptr)});
  // The upper bound keeps the channel count within uint16_t for channels_.
  if (info.channels < 1 || info.channels > 65535 || info.samplerate < 1) {
    return std::unexpected(AudioFileError{AudioFileError::Kind::Decode, "no channels or no sample rate"});
  }
  AudioReader reader(std::move(handle));
  reader.channels_ = static_cast<std::uint16_t>(info.channels);
  reader.sample_rate_ = static_cast<std::uint32_t>(info.samplerate);
  // A reported length of zero or less leaves frames_hint_ empty as unknown.
  if (info.frames > 0) reader.frames_hint_ = static_cast<std::uint64_t>(info.frames);
  return reader;
}

std::uint64_t AudioReader::reserve_hint(std::optional<std::uint64_t> claimed, std::uint64_t wanted) {
  // Example: no claimed length gives 0, so nothing is reserved up front. A claim of 1,000,000
  // samples with no limit reserves min(1,000,000, RESERVE_CAP).
  return std::min({claimed.value_or(0), wanted, RESERVE_CAP});
}

std::expected<std::size_t, AudioFileError> AudioReader::read(std::span<float> out) {
  // The span is cut to whole frames. Example: 9 floats in stereo read 4 frames, and fewer floats
  // than channels return 0 without touching the decoder.
  const sf_count_t frames = static_cast<sf_count_t>(out.size() / channels_);
  if (frames == 0) return 0;
  const sf_count_t got = sf_readf_float(handle_->sound.get(), out.data(), frames);
  // A short count alone cannot tell end of file from failure, so the decoder's error state
  // decides.
  if (sf_error(handle_->sound.get()) != SF_ERR_NO_ERROR) {
    return std::unexpected(AudioFileError{AudioFileError::Kind::Decode, sf_strerror(handle_->sound.get())});
  }
  // The count is in samples, frames times channels, to match the span's units.
  return got <= 0 ? 0 : static_cast<std::size_t>(got) * channels_;
}

std::expected<DecodedAudio, AudioFileError> decode_file(const std::filesystem::path& path,
                                                        std::optional<std::uint64_t> frame_limit) {
  auto reader = AudioReader::open(path);
  if (!reader) return std::unexpected(std::move(reader.error()));
  DecodedAudio decoded;
  decoded.channels = reader->channels();
  decoded.sample_rate = reader->sample_rate();
  const std::uint64_t channels = decoded.channels;
  // wanted counts samples still to take; with no limit it saturates to UINT64_MAX and only end of
  // file stops the loop.
  std::uint64_t wanted = samples_of(frame_limit.value_or(UINT64_MAX), channels);
  const std::optional<std::uint64_t> claimed =
      reader->frames_hint() ? std::optional<std::uint64_t>(samples_of(*reader->frames_hint(), channels))
                            : std::nullopt;
  decoded.samples.reserve(AudioReader::reserve_hint(claimed, wanted));
  std::vector<float> chunk(chunk_samples(decoded.channels));
  while (wanted > 0) {
    // ask never exceeds the chunk and stays a multiple of the channel count, because wanted and
    // the chunk size both are.
    const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, chunk.size()));
    auto got = reader->read(std::span<float>(chunk.data(), ask));
    if (!got) return std::unexpected(std::move(got.error()));
    // Zero samples means the file has ended, even if the frame limit is not yet reached.
    if (*got == 0) break;
    decoded.samples.insert(decoded.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(*got));
    wanted -= *got;
  }
  return decoded;
}

std::expected<void, AudioFileError> encode_file(const std::filesystem::path& path, std::span<const float> samples,
                                                std::uint16_t channels, std::uint32_t sample_rate,
                                                AudioFormat format) {
  // errno is cleared so that a failing fopen leaves its own code for the message.
  errno = 0;
  // "wb+" creates or truncates the file and also allows reading, so the seek and read callbacks
  // work on it too.
  File file(std::fopen(path.c_str(), "wb+"));
  if (!file) return std::unexpected(AudioFileError{AudioFileError::Kind::Open, system_error_text(errno)});
  SF_VIRTUAL_IO io = virtual_io();
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = static_cast<int>(sample_rate);
  info.format = format_code(format);
  Snd sound(sf_open_virtual(&io, SFM_WRITE, &info, file.get()));
  if (!sound) return std::unexpected(AudioFileError{AudioFileError::Kind::Encode, sf_strerror(nullptr)});
  // Integer formats hold values beyond full scale at full scale instead of
  // wrapping them round.
  sf_command(sound.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // A trailing partial frame is dropped. Example: 7 samples in stereo write 3 frames. Zero
  // channels write nothing.
  const sf_count_t frames = channels == 0 ? 0 : static_cast<sf_count_t>(samples.size() / channels);
  if (sf_writef_float(sound.get(), samples.data(), frames) != frames) {
    return std::unexpected(AudioFileError{AudioFileError::Kind::Encode, sf_strerror(sound.get())});
  }
  // Closing the encoder first lets it finish writing through the stream before the flush below.
  sound.reset();
  // A write error still held in stdio's buffer shows up here; FileCloser closes the stream on
  // return.
  if (std::fflush(file.get()) != 0) {
    return std::unexpected(AudioFileError{AudioFileError::Kind::Encode, system_error_text(errno)});
  }
  return {};
}

// Averages each frame's channels. Example: stereo {0.2, 0.4} gives 0.3. A trailing partial frame
// is dropped, and 0 or 1 channel returns a copy.
std::vector<float> to_mono(std::span<const float> samples, std::uint16_t channels) {
  if (channels <= 1) return std::vector<float>(samples.begin(), samples.end());
  std::vector<float> mono(samples.size() / channels);
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0.0f;
    for (std::uint16_t c = 0; c < channels; ++c) sum += samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  return mono;
}

std::vector<float> resample_linear(std::span<const float> mono, std::uint32_t from_rate, std::uint32_t to_rate) {
  if (from_rate == to_rate || from_rate == 0 || to_rate == 0 || mono.empty()) {
    return std::vector<float>(mono.begin(), mono.end());
  }
  // step is input samples per output sample. Example: 48000 to 44100 gives step ≈ 1.0884, and 1000
  // input samples give floor(1000 / 1.0884) = 918 outputs.
  const double step = static_cast<double>(from_rate) / static_cast<double>(to_rate);
  const std::size_t n = scalars::saturate<std::size_t>(std::floor(static_cast<double>(mono.size()) / step));
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double position = static_cast<double>(i) * step;
    // Both indices are clamped to the last sample, so near the end the last value repeats instead
    // of reading past it.
    const std::size_t a = std::min(static_cast<std::size_t>(position), mono.size() - 1);
    const std::size_t b = std::min(a + 1, mono.size() - 1);
    // t is the fractional distance from sample a toward sample b.
    const float t = static_cast<float>(position - static_cast<double>(a));
    out[i] = mono[a] + (mono[b] - mono[a]) * t;
  }
  return out;
}

}  // namespace melodrix::system
