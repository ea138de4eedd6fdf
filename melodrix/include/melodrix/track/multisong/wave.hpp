#pragma once

#include <expected>
#include <string>
#include <vector>

#include "melodrix/song/wave_point.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Waves" section: custom single-cycle waveforms.
namespace melodrix::track::multisong::wave {

// One cycle as vertices "x y [curve]", x within 0..1 and never decreasing.
struct Wave {
  std::vector<song::WavePoint> points;

  // A failure is a SectionAt at the body line around the track error.
  static std::expected<Wave, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Wave, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // One line per vertex, "x y" and the curve word unless it is "ease".
  void serialize(std::string& out) const;

  bool operator==(const Wave&) const = default;
};

}  // namespace melodrix::track::multisong::wave
