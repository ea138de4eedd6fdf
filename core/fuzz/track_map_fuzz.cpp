// The music folder's "tracks.map" reader must take any bytes without
// crashing; what it accepts names only the themes it can map, and an error
// names a line of the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zorv_core/audio/licensed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto map = zorv_core::audio::licensed::TrackMap::builtin().with_lines(text);
  if (!map) {
    if (map.error().line == 0 || map.error().line > size + 1) std::abort();
    if (map.error().message().empty()) std::abort();
  }
  return 0;
}
