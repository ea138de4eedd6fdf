// Sound bodies of any bytes read or fail with a line number.
#include "fuzz_lines.hpp"
#include "melodrix/song/sound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  auto sound = melodrix::song::sound::Sound::parse(lines);
  if (!sound) {
    fuzz_lines::check_error(sound.error());
    const auto nested = melodrix::song::sound::Sound::parse_nested(fuzz_lines::instance_of(lines));
    if (nested) std::abort();
    fuzz_lines::check_error(nested.error());
    return 0;
  }
  sound->rename_references({{"sine", "kit::sine"}});
  return 0;
}
