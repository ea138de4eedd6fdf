/*
 * Reads and writes a wave shape as a list of vertices, one '<x> <y> [curve]' line per vertex.
 * Parsing checks each vertex against the ones already read, so x stays within 0..=1 and never
 * decreases. The first bad line ends parsing and reports its line number. Serialization writes x
 * and y back and adds a curve word only for linear, ease-in and ease-out.
 */
#include "melodrix/track/multisong/wave.hpp"

#include "melodrix/track/format/sounds.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/serialize/numbers.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong::wave {

namespace {

format::Result<song::WavePoint> read_vertex(std::string_view line, std::size_t number,
                                            const std::vector<song::WavePoint>& points) {
  const auto tokens = scalars::text::split_white_space(line);
  // A third token is the optional curve. Any other token count fails before any number is parsed.
  if (tokens.size() != 2 && tokens.size() != 3) {
    return std::unexpected(format::err(number, "wave vertex needs '<x> <y>' plus an optional curve"));
  }
  const auto x = format::parse_float(tokens[0], number, "wave x");
  if (!x) return std::unexpected(x.error());
  const auto y = format::parse_float(tokens[1], number, "wave y");
  if (!y) return std::unexpected(y.error());
  // The negated range check also rejects a NaN x.
  if (!(*x >= 0.0f && *x <= 1.0f)) return std::unexpected(format::err(number, "wave x must be within 0..=1"));
  // An equal x, such as 0.5 followed by 0.5, is accepted; only an x smaller than the previous
  // vertex's fails.
  if (!points.empty() && *x < points.back().x) {
    return std::unexpected(format::err(number, "wave vertices must run in non-decreasing x"));
  }
  // A vertex without a curve token uses ease.
  song::WavePoint point{*x, *y, song::CurveKind::ease()};
  if (tokens.size() == 3) {
    const auto curve = format::sounds::parse_curve(tokens[2], number);
    if (!curve) return std::unexpected(curve.error());
    point.curve = *curve;
  }
  return point;
}

// Returns the curve word with its leading blank, so the caller can append it directly. Ease gets
// no word, since a vertex written without one parses as ease.
const char* curve_suffix(song::CurveKind curve) {
  if (curve == song::CurveKind::linear()) return " linear";
  if (curve == song::CurveKind::ease_in_only()) return " ease-in";
  if (curve == song::CurveKind::ease_out_only()) return " ease-out";
  return "";
}

}  // namespace

std::expected<Wave, quillsheet::ParseError> Wave::parse(quillsheet::Lines lines) {
  Wave wave;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    auto point = read_vertex(line, i + 1, wave.points);
    if (!point) return std::unexpected(quillsheet::ParseError::section_at(i + 1, std::move(point.error())));
    wave.points.push_back(*point);
  }
  return wave;
}

std::expected<Wave, quillsheet::ParseError> Wave::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Wave>(instance);
}

void Wave::serialize(std::string& out) const {
  for (const song::WavePoint& point : points) {
    out += serialize::trim_float(point.x);
    out += ' ';
    out += serialize::trim_float(point.y);
    out += curve_suffix(point.curve);
    out += '\n';
  }
}

}  // namespace melodrix::track::multisong::wave
