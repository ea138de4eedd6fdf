// Compiles the built-in chunk library followed by an arbitrary layout text.
// Any input must end in a level text or an error: no crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zorv_core/compose.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view layout(reinterpret_cast<const char*>(data), size);
  auto text = zorv_core::compose::compose(zorv_core::compose::library_text(), layout);
  if (!text) (void)text.error().message();
  return 0;
}
