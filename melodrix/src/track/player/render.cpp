/*
 * Turns note data into audio. It builds per-note pitch and volume envelopes from repeated curves,
 * a per-note seed and pan gains, and soft-clips samples. mix_voice pulls a voice's output in
 * chunks and hands each chunk to mix_mono, which grows an interleaved stereo buffer to fit and
 * drops frames at or past the limit. On Linux, advise_huge_pages asks the kernel for huge pages
 * and for prefaulted memory over a buffer's storage.
 */
#include "melodrix/track/player/render.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
// Prefaulting for writing (Linux 5.14); older systems refuse it.
#if defined(MADV_POPULATE_WRITE)
constexpr int POPULATE_WRITE = MADV_POPULATE_WRITE;
#else
constexpr int POPULATE_WRITE = 23;
#endif
#endif

}  // namespace

#include "scalars/math.hpp"

namespace melodrix::track::player {

float soft_clip(float x) {
  constexpr float KNEE = 0.8f;
  const float rest = 1.0f - KNEE;  // 0.19999999
  // Values within the knee, and NaN, pass through unchanged. Beyond the knee, tanh bends the
  // excess into the last 0.2, so 1.0 becomes 0.8 + 0.2·tanh(1), about 0.952, and the output stays
  // at most 1 in magnitude.
  if (!(std::fabs(x) > KNEE)) return x;
  return std::copysign(KNEE + rest * std::tanh((std::fabs(x) - KNEE) / rest), x);
}

std::vector<song::WavePoint> repeat_envelope(std::span<const song::WavePoint> points, std::uint32_t count) {
  // Fewer than two repeats, or no points, returns a plain copy. Otherwise the count is capped at
  // MAX_CURVE_REPEAT and each copy is squeezed into its share of 0..1: with count 3, an x of 0.5
  // lands at 0.167, 0.5 and 0.833.
  if (count < 2 || points.empty()) return std::vector<song::WavePoint>(points.begin(), points.end());
  count = std::min(count, MAX_CURVE_REPEAT);
  std::vector<song::WavePoint> out;
  out.reserve(points.size() * count);
  const float scale = 1.0f / static_cast<float>(count);
  for (std::uint32_t j = 0; j < count; ++j) {
    const float offset = static_cast<float>(j) / static_cast<float>(count);
    for (const song::WavePoint& point : points) {
      out.push_back(song::WavePoint{std::fma(point.x, scale, offset), point.y, point.curve});
    }
  }
  return out;
}

std::vector<song::WavePoint> frequency_envelope(const song::note::Note& note, const song::Tuning& tuning, float root,
                                                float offset) {
  std::vector<song::WavePoint> points = repeat_envelope(note.pitch_curve(), note.pitch_repeat);
  // Curve y values are offsets added to the note pitch plus offset before conversion to a
  // frequency. With no curve, a single flat point at that pitch is used.
  const float base = note.pitch + offset;
  if (points.empty()) {
    return {song::WavePoint{0.0f, song::pitch_to_frequency_in(tuning, base + 0.0f, root), song::CurveKind::linear()}};
  }
  for (song::WavePoint& point : points) point.y = song::pitch_to_frequency_in(tuning, base + point.y, root);
  return points;
}

std::vector<song::WavePoint> volume_envelope(const song::note::Note& note, float gain) {
  std::vector<song::WavePoint> points = repeat_envelope(note.volume_curve, note.volume_repeat);
  // Curve levels are multiplied by the note's volume and the gain. With no curve, the level is a
  // single flat point of volume times gain.
  if (points.empty()) return {song::WavePoint{0.0f, gain * note.volume, song::CurveKind::linear()}};
  for (song::WavePoint& point : points) point.y = point.y * note.volume * gain;
  return points;
}

std::uint32_t note_seed(const song::note::Note& note) {
  // The pitch bits are rotated by 16 and then mixed with the start bits and an xor-multiply hash
  // of the sound name. Notes with equal pitch, start and sound therefore always get the same seed.
  const std::uint32_t pitch = std::bit_cast<std::uint32_t>(note.pitch);
  const std::uint32_t start = std::bit_cast<std::uint32_t>(note.start);
  std::uint32_t hash = 0x811c9dc5u;
  for (const char c : note.sound) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x01000193u;
  }
  return std::rotl(pitch, 16) ^ start ^ hash;
}

std::pair<float, float> layer_pan_gains(float pan) {
  // A pan that is not a number counts as the centre rather than silencing
  // (or poisoning) the whole layer.
  const float p = std::isnan(pan) ? 0.0f : scalars::clamp(pan, -1.0f, 1.0f);
  // A pan of -1 gives gains (1, 0), a pan of 0 gives about 0.707 each, and a pan of 1 gives about
  // (0, 1); the squares of the two gains always sum to 1.
  const float angle = (p + 1.0f) * 0.7853982f;
  return {std::cos(angle), std::sin(angle)};
}

namespace detail {

namespace {

void grow(std::vector<float>& buffer, std::uint64_t frames) {
  // The buffer holds two floats per frame, left then right. It only grows, and new frames start
  // silent.
  if (buffer.size() < 2 * frames) buffer.resize(static_cast<std::size_t>(2 * frames), 0.0f);
}

}  // namespace

void advise_huge_pages(std::span<float> storage) {
#if defined(__linux__)
  constexpr std::uintptr_t HUGE_PAGE = 2u << 20;
  constexpr std::uintptr_t PAGE = 4096;
  const auto begin = reinterpret_cast<std::uintptr_t>(storage.data());
  const std::uintptr_t end = begin + storage.size_bytes();
  // The start rounds up and the end rounds down to 2 MiB boundaries, so storage running from 3 MiB
  // to 9 MiB advises only 4 MiB to 8 MiB.
  const std::uintptr_t first = (begin + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const std::uintptr_t last = end & ~(HUGE_PAGE - 1);
  // Only whole huge pages inside the storage; a refusal leaves small pages.
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  // Then every page inside the storage is made present in one call, rather
  // than one fault at a time as the buffer grows (the small pages at its
  // ends are most of the faults). Present pages keep what they hold; a
  // system without the call leaves the faults to come.
  const std::uintptr_t from = (begin + PAGE - 1) & ~(PAGE - 1);
  const std::uintptr_t to = end & ~(PAGE - 1);
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, POPULATE_WRITE);
#else
  (void)storage;
#endif
}

void mix_mono(std::vector<float>& buffer, std::uint64_t start, std::span<const float> mono,
              std::pair<float, float> gains, std::uint64_t limit) {
  if (start >= limit) return;
  // Frames from the limit on are dropped, so count never carries the write past the limit.
  const std::uint64_t count = std::min<std::uint64_t>(mono.size(), limit - start);
  if (count == 0) return;
  grow(buffer, start + count);
  float* out = buffer.data() + 2 * start;
  for (std::uint64_t i = 0; i < count; ++i) {
    out[2 * i] += gains.first * mono[i];
    out[2 * i + 1] += gains.second * mono[i];
  }
}

void mix_voice(std::vector<float>& buffer, std::uint64_t start, synth::Voice& voice, std::pair<float, float> gains,
               std::uint64_t limit) {
  std::array<float, 1024> chunk;
  std::uint64_t frame = start;
  while (frame < limit) {
    // Each turn asks for at most 1024 frames and never for frames past the limit. A short fill
    // means the voice has finished, so the loop stops.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), limit - frame));
    const std::size_t got = voice.fill(std::span(chunk.data(), want));
    mix_mono(buffer, frame, std::span<const float>(chunk.data(), got), gains, limit);
    frame += got;
    if (got < want) break;
  }
}

std::optional<Duration> note_duration(const song::Tempo& tempo, const song::note::Note& note) {
  // The length is measured in seconds through the tempo, between the note's start beat and its end
  // beat, so tempo changes within the note count. The result is empty when Duration::from_secs_f32
  // rejects the length.
  const float length = tempo.seconds_at(note.start + note.duration()) - tempo.seconds_at(note.start);
  return Duration::from_secs_f32(length);
}

}  // namespace detail

}  // namespace melodrix::track::player
