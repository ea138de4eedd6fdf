#pragma once

#include <expected>
#include <map>
#include <string>

#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Snapshots" section: named sets of song parameter values that the
// player applies at once.
namespace melodrix::track::multisong::snapshot {

struct Snapshot {
  std::map<std::string, float> values;  // parameter name (byte order) to value

  // Lines "<param> <value>"; a repeated name keeps the later value. A failure
  // is a Section (no document line) around the track error with the body
  // line.
  static std::expected<Snapshot, quillsheet::ParseError> parse(quillsheet::Lines lines);
  static std::expected<Snapshot, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // "<name> <value>" per entry in name order, the value in the plain form.
  void serialize(std::string& out) const;

  bool operator==(const Snapshot&) const = default;
};

}  // namespace melodrix::track::multisong::snapshot
