#pragma once

#include <expected>

#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

namespace melodrix::track::multisong {

// One "# Reverb" entry: lines "<key> <value>" that a layer's reverb effect
// refers to by name.
struct ReverbPreset {
  float room_size = 0.5f;  // 0..1
  float decay = 0.7f;      // 0..1
  float mix = 0.4f;        // 0..1
  float predelay = 0.01f;  // seconds, at least 0

  // A failure is a Section around the track error: "line {body line}: ...".
  static std::expected<ReverbPreset, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<ReverbPreset, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Appends the written body (track::serialize::write_reverb).
  void serialize(std::string& out) const;

  bool operator==(const ReverbPreset&) const = default;
};

}  // namespace melodrix::track::multisong
