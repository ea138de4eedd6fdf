/*
 * Represents a tuning as a period and the ratios of the steps within one period, built as an equal
 * division, from given ratios or from parsed lines, and turns any real step into a frequency
 * ratio.
 */
#include "melodrix/song/tuning.hpp"

#include <cmath>
#include <string>

#include "melodrix/track/format/tuning_lines.hpp"
#include "scalars/convert.hpp"
#include "scalars/stop.hpp"
#include "scalars/text.hpp"

namespace melodrix::song {

Tuning::Tuning() : Tuning(equal(12)) {}

Tuning Tuning::equal(std::uint64_t n) {
  if (n > MAX_EQUAL_STEPS) {
    scalars::stop("Tuning::equal: " + std::to_string(n) + " steps, more than " + std::to_string(MAX_EQUAL_STEPS));
  }
  // Zero steps count as one, giving the single ratio 1, so every step is a whole period.
  const std::uint64_t m = n == 0 ? 1 : n;
  std::vector<float> ratios;
  ratios.reserve(m);
  // Step i is 2^(i/m): for 12 steps, step 7 is about 1.498.
  for (std::uint64_t i = 0; i < m; ++i) ratios.push_back(std::exp2(static_cast<float>(i) / static_cast<float>(m)));
  return Tuning(2.0f, std::move(ratios));
}

Tuning Tuning::from_ratios(float period, std::vector<float> ratios) {
  Tuning tuning(period, std::move(ratios));
  if (tuning.ratios.empty()) {
    tuning.ratios.push_back(1.0f);
    return tuning;
  }
  // Ratios are scaled so the first is 1; a zero first ratio leaves them unscaled.
  const float first = tuning.ratios.front() == 0.0f ? 1.0f : tuning.ratios.front();
  for (float& ratio : tuning.ratios) ratio /= first;
  return tuning;
}

float Tuning::ratio(float step) const {
  const float n = ratios.empty() ? 1.0f : static_cast<float>(ratios.size());
  // Whole periods o and the step k within them: in twelve equal steps, step 13.5 has o 1, k 1 and
  // fraction 0.5, giving 2 · 2^(1.5/12), geometrically halfway to step 14; step -1 gives 0.5 ·
  // 2^(11/12).
  const float o = std::floor(step / n);
  const float rem = step - o * n;
  const std::size_t k = scalars::saturate<std::size_t>(std::floor(rem));
  const float f = rem - std::floor(rem);
  const float r = k < ratios.size() ? ratios[k] : 1.0f;
  const float base = std::pow(period, o) * r;
  if (f == 0.0f) return base;
  float next = period;
  if (k + 1 < ratios.size()) {
    next = ratios[k + 1];
  } else if (!ratios.empty()) {
    // Past the last ratio the next one is the first of the following period.
    next = period * ratios.front();
  }
  return base * std::pow(next / r, f);
}

std::expected<Tuning, quillsheet::ParseError> Tuning::parse(quillsheet::Lines lines) {
  Tuning tuning(2.0f, {});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    auto applied = track::format::apply_tuning_line(tuning, line, i + 1);
    if (!applied) return std::unexpected(quillsheet::ParseError::section_at(i + 1, std::move(applied.error())));
  }
  track::format::normalize_tuning(tuning);
  return tuning;
}

std::expected<Tuning, quillsheet::ParseError> Tuning::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Tuning>(instance);
}

}  // namespace melodrix::song
