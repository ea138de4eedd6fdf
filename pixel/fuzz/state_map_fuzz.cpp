// Frame map text from outside (the --map file): parsed, checked, written
// back and read again to the same map.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scalars/stop.hpp"
#include "zorv_pixel/state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto map = zorv_pixel::state::FrameMap::parse(text);
  if (!map) {
    if (map.error().message().empty()) scalars::stop("an error without text");
    return 0;
  }
  (void)map->validate(size);
  const auto again = zorv_pixel::state::FrameMap::parse(map->to_text());
  if (!again || *again != *map) scalars::stop("a frame map does not read back from its text");
  return 0;
}
