// Effect lines of any bytes read or fail with their line number; what reads
// keeps its values within the clamps.
#include <cmath>
#include <variant>

#include "fuzz_lines.hpp"
#include "melodrix/track/format/sounds.hpp"

using melodrix::song::note::Effect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each line is read on its own and numbered from 1, so every error can be checked against that
  // line's index.
  const auto lines = fuzz_lines::lines_of(data, size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto effect = melodrix::track::format::sounds::parse_effect(lines[i], i + 1);
    if (!effect) {
      // A failure must begin with exactly "line N: " for the number it was given.
      if (!effect.error().message().starts_with("line " + std::to_string(i + 1) + ": ")) std::abort();
      continue;
    }
    if (const auto* bits = std::get_if<Effect::Bitcrusher>(&effect->kind)) {
      if (bits->bits < 1 || bits->bits > 16) std::abort();
    }
    if (const auto* c = std::get_if<Effect::Compressor>(&effect->kind)) {
      // The bounds are written as negated comparisons, so a NaN ratio, attack or release also
      // fails them and aborts.
      if (!(c->ratio >= 1.0f && c->attack >= 0.0f && c->release >= 0.0f)) std::abort();
    }
    if (const auto* r = std::get_if<Effect::Reverb>(&effect->kind)) {
      if (!(r->predelay >= 0.0f) || r->room_size > 1.0f || r->room_size < 0.0f) std::abort();
    }
  }
  return 0;
}
