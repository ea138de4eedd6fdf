#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "melodrix/song/sound.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/player/error.hpp"

// Recorded audio for sampler sounds: files decoded to one channel at
// 44,100 Hz, the zone of a pitch, and the resampler of recorded notes.
namespace melodrix::track::player {

// A decoded file, shared read-only.
using Sample = std::shared_ptr<const std::vector<float>>;
// Decoded files by the text of their path (two spellings of one file are two
// entries). Owned by one render; never shared between threads.
using SampleCache = std::unordered_map<std::string, Sample>;

// The cached sample of the path, or the file decoded, mixed down to one
// channel and resampled to 44,100 Hz and put into the cache. Fails with
// OpenAudioFile or DecodeAudioFile; a failure leaves the cache as it was.
std::expected<Sample, PlayerError> load_sample(const std::filesystem::path& path, SampleCache& cache);

// The zone that serves a pitch: the first that holds it; else a lone zone;
// else the one whose nearer end is closest (a NaN end is passed over, a zone
// without a distance ranks last), the earlier one on a tie. None without
// zones.
std::optional<std::size_t> choose_zone(const std::vector<song::sound::SampleZone>& zones, float pitch);

// n samples of a recording played at `rate` times its speed: sample i reads
// position i x rate (linearly interpolated, the last sample repeated past
// the end), times the clamped volume curve at i/n, times `volume`. An empty
// recording gives n zeros.
std::vector<float> resample_with_volume(std::span<const float> samples, float rate,
                                        std::span<const song::WavePoint> curve, std::size_t n, float volume);

}  // namespace melodrix::track::player
