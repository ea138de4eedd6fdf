/*
 * Builds a song::Tuning line by line, then normalizes its ratio list. "equal N" replaces the whole
 * tuning, "period R" sets only the period, and any other line appends each of its tokens as a
 * ratio. normalize_tuning is meant to run once after every line has been applied.
 */
#include "melodrix/track/format/tuning_lines.hpp"

#include <string>

namespace melodrix::track::format {

// Lines apply in order: an "equal" line discards ratios appended before it, and ratio lines after
// it append to the ratios that equal produced. Tokens after "equal N" or "period R" are not read.
Result<void> apply_tuning_line(song::Tuning& tuning, std::string_view line, std::size_t number) {
  Tokens tokens(line);
  const auto first = tokens.next();
  if (!first) return std::unexpected(err(number, "empty tuning line"));
  if (*first == "equal") {
    const auto count = tokens.next();
    if (!count) return std::unexpected(err(number, "equal needs a step count"));
    const auto steps = parse_count64(*count);
    // An unparsable count and a count above MAX_EQUAL_STEPS produce the same message.
    if (!steps || *steps > song::Tuning::MAX_EQUAL_STEPS) {
      return std::unexpected(err(number, "invalid step count '" + std::string(*count) + "'"));
    }
    tuning = song::Tuning::equal(*steps);
    return {};
  }
  if (*first == "period") {
    const auto ratio = tokens.next();
    if (!ratio) return std::unexpected(err(number, "period needs a ratio"));
    const auto period = parse_ratio(*ratio, number);
    if (!period) return std::unexpected(period.error());
    tuning.period = *period;
    return {};
  }
  // Starts from the token already taken as `first`. When a token fails to parse, ratios pushed
  // from earlier tokens on the same line stay in the tuning.
  for (auto token = first; token; token = tokens.next()) {
    const auto ratio = parse_ratio(*token, number);
    if (!ratio) return std::unexpected(ratio.error());
    tuning.ratios.push_back(*ratio);
  }
  return {};
}

// Rescales the list so that its first ratio is 1; for example, {2, 3, 4} becomes {1, 1.5, 2}. An
// empty list becomes {1}. A first ratio of 0 leaves the list as it is, which avoids dividing by
// zero. The period is not touched.
void normalize_tuning(song::Tuning& tuning) {
  if (tuning.ratios.empty()) {
    tuning.ratios.push_back(1.0f);
    return;
  }
  const float first = tuning.ratios.front();
  if (first == 0.0f || first == 1.0f) return;
  for (float& ratio : tuning.ratios) ratio /= first;
}

}  // namespace melodrix::track::format
