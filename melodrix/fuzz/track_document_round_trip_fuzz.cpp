// Written documents read back. A document that parses is written, parsed
// again and compared with what writing promises; the re-read document is
// written again and must read back once more to the same model.
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/track/serialize/round_trip.hpp"
#include "melodrix/track/serialize/document.hpp"
#include "scalars/text.hpp"

namespace {

using melodrix::track::multisong::TrackDocument;
using melodrix::track::serialize::write_document;

// A line that ends in a carriage return loses it when written back, since
// reading drops one carriage return before each line feed.
bool has_line_ending_in_cr(std::string_view text) {
  for (const std::string_view line : scalars::text::split_lines(text)) {
    if (line.ends_with('\r')) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs add nothing the short ones do not reach.
  if (size > 8192) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (has_line_ending_in_cr(text)) return 0;
  for (const bool strict : {false, true}) {
    const auto first = TrackDocument::parse_with(text, strict);
    if (!first) continue;
    const std::string written = write_document(*first);
    const auto second = TrackDocument::parse_with(written, strict);
    if (!second) std::abort();
    if (!round_trip::same(round_trip::expected_after_writing(*first), *second)) std::abort();
    const std::string again = write_document(*second);
    const auto third = TrackDocument::parse_with(again, strict);
    if (!third || !round_trip::same(round_trip::expected_after_writing(*second), *third)) std::abort();
  }
  return 0;
}
