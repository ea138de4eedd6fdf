/*
 * Converts between beats and seconds under a tempo whose beat rate starts at bpm / 60 and grows
 * linearly with the beat, reaching ratio times that at beat length.
 */
#include "melodrix/song/tempo.hpp"

#include <cmath>

namespace melodrix::song {

namespace {
constexpr float CONSTANT_BELOW = 0.0001f;
}

float Tempo::seconds_at(float beat) const {
  const float b0 = bpm / 60.0f;
  const float r = ratio - 1.0f;
  // Near ratio 1 the tempo is constant and r is not divided by: 120 bpm gives 2 beats a second, so
  // beat 4 is at 2 seconds.
  if (std::fabs(r) < CONSTANT_BELOW) return beat / b0;
  return (length / (b0 * r)) * std::log1p(r * beat / length);
}

float Tempo::span_seconds(float start, float beats) const {
  return seconds_at(start + beats) - seconds_at(start);
}

float Tempo::beat_at(float seconds) const {
  const float b0 = bpm / 60.0f;
  const float r = ratio - 1.0f;
  if (std::fabs(r) < CONSTANT_BELOW) return seconds * b0;
  return (length / r) * std::expm1(seconds * b0 * r / length);
}

}  // namespace melodrix::song
