/*
 * Loads audio files as mono sample data at 44100 per second and shares it through a cache keyed by
 * path text. It picks a sample zone for a pitch and reads a sample back at a given rate through a
 * volume curve. load_sample caches only successful decodes, so a failing file is tried again on
 * each call.
 */
#include "melodrix/track/player/samples.hpp"

#include <cmath>

#include "melodrix/song/waves.hpp"
#include "melodrix/system/audio_file.hpp"
#include "scalars/convert.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::player {

std::expected<Sample, PlayerError> load_sample(const std::filesystem::path& path, SampleCache& cache) {
  std::string key = scalars::text::to_valid_utf8(path.string());
  // A cache hit returns the shared buffer without decoding the file again.
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  auto decoded = system::decode_file(path);
  if (!decoded) {
    // A failure to open the file is reported separately from a failure to decode it, each with the
    // path and the error text.
    if (decoded.error().kind == system::AudioFileError::Kind::Open) {
      return std::unexpected(PlayerError{PlayerError::OpenAudioFile{path, std::move(decoded.error().text)}});
    }
    return std::unexpected(PlayerError{PlayerError::DecodeAudioFile{path, std::move(decoded.error().text)}});
  }
  std::vector<float> mono = system::to_mono(decoded->samples, decoded->channels);
  if (decoded->sample_rate != 44100) mono = system::resample_linear(mono, decoded->sample_rate, 44100);
  Sample sample = std::make_shared<const std::vector<float>>(std::move(mono));
  cache.insert_or_assign(std::move(key), sample);
  return sample;
}

std::optional<std::size_t> choose_zone(const std::vector<song::sound::SampleZone>& zones, float pitch) {
  for (std::size_t i = 0; i < zones.size(); ++i) {
    // A zone whose inclusive low..high range holds the pitch wins, the first such zone first.
    // Otherwise the zone with the nearest edge wins, with the earlier zone winning ties: for zones
    // 0..10 and 20..30 at pitch 14, the edges are 4 and 6 away, so zone 0 is chosen.
    if (zones[i].low <= pitch && pitch <= zones[i].high) return i;
  }
  if (zones.empty()) return std::nullopt;
  if (zones.size() == 1) return 0;
  std::size_t best = 0;
  float best_distance = NAN;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    // fmin passes over a NaN end; both NaN leave the zone without a distance.
    const float distance = std::fmin(std::fabs(zones[i].low - pitch), std::fabs(zones[i].high - pitch));
    if (std::isnan(distance)) continue;
    if (std::isnan(best_distance) || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

std::vector<float> resample_with_volume(std::span<const float> samples, float rate,
                                        std::span<const song::WavePoint> curve, std::size_t n, float volume) {
  std::vector<float> out(n, 0.0f);
  if (samples.empty()) return out;
  const std::size_t last = samples.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const float position = static_cast<float>(i) * rate;
    // Each output interpolates linearly between sample a and the next sample, by the position's
    // distance past a. Positions past the end clamp to the last sample, which then repeats.
    const std::size_t a = std::min(scalars::saturate<std::size_t>(position), last);
    const float next = a < last ? samples[a + 1] : samples[a];
    const float value = std::fma(next - samples[a], position - static_cast<float>(a), samples[a]);
    // The volume curve is read at the output index's fraction of n.
    const float level = song::sample_envelope(curve, static_cast<float>(i) / static_cast<float>(n));
    out[i] = value * level * volume;
  }
  return out;
}

}  // namespace melodrix::track::player
