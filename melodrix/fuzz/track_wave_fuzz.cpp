// Wave bodies of any bytes read or fail with a line number; a wave that
// reads writes back to the same vertices.
#include <cmath>

#include "fuzz_lines.hpp"
#include "melodrix/track/multisong/wave.hpp"

using melodrix::track::multisong::wave::Wave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  const auto wave = Wave::parse(lines);
  if (!wave) {
    fuzz_lines::check_error(wave.error());
    return 0;
  }
  std::string out;
  wave->serialize(out);
  const auto again = Wave::parse(fuzz_lines::lines_of(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  if (!again || again->points.size() != wave->points.size()) std::abort();
  for (std::size_t i = 0; i < wave->points.size(); ++i) {
    const auto& a = wave->points[i];
    const auto& b = again->points[i];
    const bool same_y = a.y == b.y || (std::isnan(a.y) && std::isnan(b.y));
    if (a.x != b.x || !same_y || !(a.curve == b.curve)) std::abort();
  }
  return 0;
}
