#pragma once

#include <string_view>

#include "scalars/text.hpp"

// The line shape shared by the state maps, sheet maps and landscape
// descriptions: "key: value", with '#' starting a comment.
namespace zorv_pixel::detail {

enum class LineShape { Blank, Entry, MissingColon };

struct KeyValue {
  std::string_view key;    // trimmed
  std::string_view value;  // trimmed
};

// Reads one line; `out` is set only for an entry.
inline LineShape read_key_value(std::string_view line, KeyValue& out) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = scalars::text::trim(line);
  if (line.empty()) return LineShape::Blank;
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return LineShape::MissingColon;
  out = {scalars::text::trim(line.substr(0, colon)), scalars::text::trim(line.substr(colon + 1))};
  return LineShape::Entry;
}

}  // namespace zorv_pixel::detail
