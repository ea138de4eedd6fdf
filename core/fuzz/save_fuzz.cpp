// The settings file reader must take any bytes without crashing, and what it
// writes back must read again to the same settings and progress.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zorv_core/save.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto save = zorv_core::save::Save::from_text(text);
  const std::string written = save.to_text();
  if (zorv_core::save::Save::from_text(written) != save) std::abort();
  if (written != zorv_core::save::Save::from_text(written).to_text()) std::abort();
  return 0;
}
