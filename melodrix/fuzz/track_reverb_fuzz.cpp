// Reverb bodies of any bytes read or fail with a body line number; values
// that read stay within their ranges.
#include <cmath>

#include "fuzz_lines.hpp"
#include "melodrix/track/multisong/reverb.hpp"

using melodrix::track::multisong::ReverbPreset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto preset = ReverbPreset::parse(fuzz_lines::lines_of(data, size));
  if (!preset) {
    fuzz_lines::check_error(preset.error());
    return 0;
  }
  for (const float unit : {preset->room_size, preset->decay, preset->mix}) {
    if (unit < 0.0f || unit > 1.0f) std::abort();
  }
  if (!(preset->predelay >= 0.0f)) std::abort();
  return 0;
}
