// Compiles the built-in chunk library followed by an arbitrary layout text.
// Any input must end in a level text or an error: no crash, hang or leak.
//
// The library reads the same for every input, so it is read once and each
// input starts from a copy of that state: the same steps `compose` takes,
// without paying for the library's lines every time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scalars/text.hpp"
#include "zorv_core/compose.hpp"

namespace {

using zorv_core::compose::Composer;

const Composer& after_library() {
  static const Composer composer = [] {
    Composer c;
    std::size_t number = 0;
    for (const std::string_view line : scalars::text::split_lines(zorv_core::compose::library_text())) {
      if (!c.read(line, ++number)) std::abort();
    }
    return c;
  }();
  return composer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view layout(reinterpret_cast<const char*>(data), size);
  Composer composer = after_library();
  std::size_t number = 0;
  for (const std::string_view line : scalars::text::split_lines(layout)) {
    if (auto read = composer.read(line, ++number); !read) {
      (void)read.error().message();
      return 0;
    }
  }
  if (auto text = composer.finish(); !text) (void)text.error().message();
  return 0;
}
