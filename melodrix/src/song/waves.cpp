/*
 * Names six standard waveforms and renders them into one-cycle tables, shapes the 0..1 progress of
 * a curve segment, and samples point lists either as a periodic wave or as a one-shot envelope;
 * ramp_curve and volume_ramp build two-point lists. Each point's curve shapes the segment that
 * starts at it.
 */
#include "melodrix/song/waves.hpp"

#include <array>
#include <cmath>

#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"

namespace melodrix::song {

namespace {

using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

float sine(float phase) { return std::sin(phase); }

struct Standard {
  std::string_view name;
  float (*wave)(float);
};

constexpr std::array<Standard, 6> STANDARD = {{
    {"sine", sine},
    {"triangle", waveform::triangle},
    {"saw", waveform::saw},
    {"soft_square", waveform::soft_square},
    {"hard_square", waveform::hard_square},
    {"hill", waveform::hill},
}};

// Exact, case-sensitive search of the six entries.
const Standard* find_standard(std::string_view name) {
  for (const Standard& standard : STANDARD) {
    if (standard.name == name) return &standard;
  }
  return nullptr;
}

// a + (b - a)·s as one fused multiply-add.
float lerp(float a, float b, float s) { return std::fma(b - a, s, a); }

}  // namespace

float shape_curve(CurveKind kind, float t) {
  // Each shape maps 0 to 0 and 1 to 1: both eases give a half-cosine S, ease-in alone starts
  // slowly and ease-out alone ends slowly.
  if (kind.ease_in && kind.ease_out) return (1.0f - std::cos(t * PI)) / 2.0f;
  if (kind.ease_in) return 1.0f - std::cos(t * FRAC_PI_2);
  if (kind.ease_out) return std::sin(t * FRAC_PI_2);
  return t;
}

bool is_standard_waveform(std::string_view name) { return find_standard(name) != nullptr; }

std::optional<std::vector<float>> standard_waveform(std::string_view name, std::size_t n) {
  const Standard* standard = find_standard(name);
  if (standard == nullptr) return std::nullopt;
  std::vector<float> table(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Entry i sits at phase i·TAU/n, so the cycle's end is not repeated; n of 0 gives an empty
    // table.
    table[i] = standard->wave(static_cast<float>(i) * TAU / static_cast<float>(n));
  }
  return table;
}

std::vector<float> sample_wave(std::span<const WavePoint> points, std::size_t n) {
  if (points.empty()) return {};
  if (points.size() == 1) return std::vector<float>(n, points.front().y);
  std::vector<float> table(n);
  for (std::size_t i = 0; i < n; ++i) {
    table[i] = sample_wave_at(points, static_cast<float>(i) / static_cast<float>(n));
  }
  return table;
}

float sample_wave_at(std::span<const WavePoint> points, float x) {
  if (points.empty()) return 0.0f;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const WavePoint& a = points[k];
    const WavePoint& b = points[k + 1];
    // Points are taken in order of x within 0..1; x at or past the last point, or before the
    // first, falls through to the wrap below.
    if (a.x <= x && x < b.x) {
      const float t = (x - a.x) / (b.x - a.x);
      return lerp(a.y, b.y, shape_curve(a.curve, t));
    }
  }
  const WavePoint& first = points.front();
  const WavePoint& last = points.back();
  // The wrap segment runs from the last point across 1 to the first: for points at 0.25 and 0.75,
  // x 0.9 gives t 0.3 and x 0.1 gives t 0.7.
  const float span = first.x + 1.0f - last.x;
  const float wrapped = x < first.x ? x + 1.0f : x;
  // A zero span gives t 1, the first point's value.
  const float t = span > 0.0f ? (wrapped - last.x) / span : 1.0f;
  return lerp(last.y, first.y, shape_curve(last.curve, t));
}

float sample_envelope(std::span<const WavePoint> points, float x) {
  if (points.empty()) return 0.0f;
  // Unlike a wave, an envelope holds its first value before the first point and its last after the
  // last.
  if (points.size() == 1 || x <= points.front().x) return points.front().y;
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (x < points[k].x) {
      const WavePoint& a = points[k - 1];
      const WavePoint& b = points[k];
      const float t = (x - a.x) / (b.x - a.x);
      return lerp(a.y, b.y, shape_curve(a.curve, t));
    }
  }
  return points.back().y;
}

std::vector<WavePoint> ramp_curve(float amount, CurveKind kind) {
  // No ramp yields an empty list rather than a flat pair.
  if (amount == 0.0f) return {};
  return {WavePoint{0.0f, 0.0f, kind}, WavePoint{1.0f, amount, CurveKind::linear()}};
}

std::vector<WavePoint> volume_ramp(float target, CurveKind kind) {
  if (target == 1.0f) return {};
  return {WavePoint{0.0f, 1.0f, kind}, WavePoint{1.0f, target, CurveKind::linear()}};
}

}  // namespace melodrix::song
