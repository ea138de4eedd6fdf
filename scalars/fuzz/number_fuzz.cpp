// Number reading must accept or refuse any bytes without crashing, and what
// it writes back must read again to the same value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace nt = scalars::number_text;
  if (const auto value = nt::parse_f32(text)) {
    const auto again = nt::parse_f32(nt::format(*value));
    if (!again || (!std::isnan(*value) && *again != *value)) std::abort();
  }
  if (const auto value = nt::parse_f64(text)) {
    const auto again = nt::parse_f64(nt::format(*value));
    if (!again || (!std::isnan(*value) && *again != *value)) std::abort();
  }
  (void)nt::parse_int<std::int64_t>(text);
  (void)scalars::text::split_lines(text);
  (void)scalars::text::trim(text);
  if (!scalars::text::is_valid_utf8(scalars::text::to_valid_utf8(text))) std::abort();
  return 0;
}
