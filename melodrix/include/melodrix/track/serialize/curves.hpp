#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/wave_point.hpp"

// The written form of curve kinds and curve points.
namespace melodrix::track::serialize {

// " linear", " ease-in" or " ease-out"; nothing for "ease", which readers
// take when a point or stage names no curve.
std::string_view curve_word(song::CurveKind curve);

// "x y[ curve]" per point, in the trimmed number form, joined by ", ".
std::string format_curve_points(const std::vector<song::WavePoint>& points);

}  // namespace melodrix::track::serialize
