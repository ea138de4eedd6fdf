// Sheet map text from outside: parsed, resolved for every pose and checked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scalars/stop.hpp"
#include "zorv_pixel/art/sheet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto map = zorv_pixel::art::sheet::SheetMap::parse(text);
  if (!map) {
    // A rejected sheet map must carry a message.
    if (map.error().message().empty()) scalars::stop("an error without text");
    return 0;
  }
  for (const auto& pose : zorv_pixel::art::pose::Pose::catalog()) {
    // For every pose in the catalog, a resolved result must hold a non-empty list.
    if (const auto found = map->resolve(pose); found && found->second.empty()) scalars::stop("an empty list resolved");
  }
  (void)map->validate(size % 16);
  // The validation above uses size % 16, so its argument follows the input length.
  return 0;
}
