/*
 * Writes wave curve points as text. Each point becomes its x, its y and a curve word, and the
 * points are joined by ", ", as in "0 0 linear, 1 2 ease-out".
 */
#include "melodrix/track/serialize/curves.hpp"

#include "melodrix/track/serialize/numbers.hpp"

namespace melodrix::track::serialize {

// Each word carries its own leading space, so callers append it straight after a number.
std::string_view curve_word(song::CurveKind curve) {
  if (curve.ease_in) return curve.ease_out ? "" : " ease-in";
  return curve.ease_out ? " ease-out" : " linear";
}

std::string format_curve_points(const std::vector<song::WavePoint>& points) {
  std::string text;
  for (const song::WavePoint& point : points) {
    if (!text.empty()) text += ", ";
    text += trim_float(point.x);
    text += ' ';
    text += trim_float(point.y);
    text += curve_word(point.curve);
  }
  return text;
}

}  // namespace melodrix::track::serialize
