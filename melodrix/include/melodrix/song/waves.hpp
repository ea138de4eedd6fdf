#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "melodrix/song/wave_point.hpp"

// One-cycle wave tables, the readers of point lists (custom waves, note
// curves, envelopes) and the curve shaping every segment uses. Pure
// functions of their arguments.
namespace melodrix::song {

// The number of entries of every table built for voices, oscillators and
// tones.
inline constexpr std::size_t TABLE_SIZE = 256;

// t (0..1) shaped by a curve kind: linear t, ease-in 1 - cos(tπ/2), ease-out
// sin(tπ/2), ease (1 - cos(tπ))/2.
float shape_curve(CurveKind kind, float t);

// "sine", "triangle", "saw", "soft_square", "hard_square", "hill", exactly.
bool is_standard_waveform(std::string_view name);

// n entries, entry i the waveform at the angle (i·2π)/n; none for a name
// that is not a standard waveform.
std::optional<std::vector<float>> standard_waveform(std::string_view name, std::size_t n);

// A custom wave as n entries read periodically at i/n: no points give an
// empty table, one point n copies of its y.
std::vector<float> sample_wave(std::span<const WavePoint> points, std::size_t n);

// The periodic read of a custom wave at x (normally 0..1): inside the
// vertices the segment holding x, elsewhere the segment that wraps from the
// last vertex to the first one a cycle later. No points read 0.
float sample_wave_at(std::span<const WavePoint> points, float x);

// The clamped read of a curve at x: the first y before the first point, the
// last y after the last point, the shaped segment in between. No points
// read 0.
float sample_envelope(std::span<const WavePoint> points, float x);

// A glide of `amount` steps over the note: (0, 0, kind) to (1, amount,
// linear); no points for an amount of exactly 0.
std::vector<WavePoint> ramp_curve(float amount, CurveKind kind);

// A volume ramp to `target`: (0, 1, kind) to (1, target, linear); no points
// for a target of exactly 1.
std::vector<WavePoint> volume_ramp(float target, CurveKind kind);

}  // namespace melodrix::song
