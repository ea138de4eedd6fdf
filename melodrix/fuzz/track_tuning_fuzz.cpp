// Tuning bodies of any bytes read (without unbounded memory) or fail with a
// line number; any tuning answers a ratio for any step.
#include <cstring>

#include "fuzz_lines.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/multisong/tuning.hpp"

using melodrix::song::Tuning;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  const auto tuning = Tuning::parse(lines);
  if (!tuning) {
    fuzz_lines::check_error(tuning.error());
    return 0;
  }
  if (tuning->ratios.empty() || tuning->ratios.size() > 4096 + size) std::abort();
  for (const float step : {0.0f, 1.5f, -7.25f, 12.0f, 1e9f, -1e30f, 1e38f}) (void)tuning->ratio(step);
  if (size >= 4) {
    float step;
    std::memcpy(&step, data, sizeof step);
    (void)tuning->ratio(step);
  }
  (void)melodrix::track::multisong::tuning::equal_steps(*tuning);
  return 0;
}
