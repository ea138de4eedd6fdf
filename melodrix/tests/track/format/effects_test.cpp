/*
 * Tests parse_effect, which turns one effect line into an Effect variant. Numbers are clamped into
 * their ranges, optional trailing values get defaults, and extra trailing words are ignored where
 * shown. A reverb followed by a non-number becomes a named reverb. Errors name the missing field
 * or the unreadable number, prefixed with the line number given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "melodrix/song/note/effect.hpp"
#include "melodrix/track/format/sounds.hpp"

namespace {

using melodrix::song::note::Effect;
using melodrix::track::format::sounds::parse_effect;

TEST(EffectLines, ValuesClampsAndDefaults) {
  struct Case {
    std::string_view text;
    Effect effect;
  };
  // The bitcrusher truncates 4.7 to 4 and clamps to 1..16, and -inf and NaN both give 1. The
  // compressor clamps its threshold to 0..1, raises its ratio (including NaN) to at least 1,
  // defaults attack to 0.005 and release to 0.1, and floors negatives at 0. The eq defaults its
  // band edges to 300 and 3000 and raises a low edge of 0.5 to 1. Reverb clamps room size and
  // decay to 0..1 and defaults predelay to 0.01, floored at 0.
  const Case cases[] = {
      {"lowpass 800", {Effect::Lowpass{800}}},
      {"highpass 120 extra", {Effect::Highpass{120}}},
      {"lowpass param cutoff 5000 300", {Effect::LowpassParam{5000, 300, "cutoff"}}},
      {"highpass param intensity 2000 200", {Effect::HighpassParam{2000, 200, "intensity"}}},
      {"echo 0.25 0.4 0.3", {Effect::Echo{0.25f, 0.4f, 0.3f}}},
      {"tremolo 5 0.5 extra", {Effect::Tremolo{5, 0.5f}}},
      {"bitcrusher 4.7", {Effect::Bitcrusher{4}}},
      {"bitcrusher 0", {Effect::Bitcrusher{1}}},
      {"bitcrusher 99", {Effect::Bitcrusher{16}}},
      {"bitcrusher -inf", {Effect::Bitcrusher{1}}},
      {"bitcrusher nan", {Effect::Bitcrusher{1}}},
      {"compressor 1.5 0.5", {Effect::Compressor{1, 1, 0.005f, 0.1f}}},
      {"compressor 0.5 4 0.01", {Effect::Compressor{0.5f, 4, 0.01f, 0.1f}}},
      {"compressor -1 nan -2 -3", {Effect::Compressor{0, 1, 0, 0}}},
      {"eq 3 -2", {Effect::Eq{3, -2, 300, 3000}}},
      {"eq 3 -2 0.5", {Effect::Eq{3, -2, 1, 3000}}},
      {"eq 3 -2 200 8000", {Effect::Eq{3, -2, 200, 8000}}},
      {"delay_sync -1 0.3 0.2", {Effect::DelaySync{0, 0.3f, 0.2f}}},
      {"reverb 0.8 0.5 0.3", {Effect::Reverb{0.8f, 0.5f, 0.3f, 0.01f}}},
      {"reverb 2 0.5 0.3 -1", {Effect::Reverb{1, 0.5f, 0.3f, 0}}},
      {"reverb -1 7 0.3 0.2", {Effect::Reverb{0, 1, 0.3f, 0.2f}}},
      {"reverb hall", {Effect::NamedReverb{"hall"}}},
  };
  for (const Case& c : cases) {
    // Line number 1 only matters for errors, which these cases must not produce.
    const auto effect = parse_effect(c.text, 1);
    ASSERT_TRUE(effect) << c.text << ": " << effect.error().message();
    EXPECT_EQ(*effect, c.effect) << c.text;
  }
  // A clamp to 0..1 keeps not-a-number.
  const auto nan_mix = parse_effect("reverb 0.5 0.5 nan", 1);
  EXPECT_TRUE(std::isnan(std::get<Effect::Reverb>(nan_mix->kind).mix));
}

TEST(EffectLines, Errors) {
  struct Case {
    std::string_view text, message;
  };
  // Type names and the param keyword are case-sensitive, so Param is read as a cutoff and Echo is
  // unknown. Missing-value messages name the first field absent, and the compressor and eq
  // optional fields have their own number messages.
  const Case cases[] = {
      {"", "effect needs a type"},
      {"lowpass", "effect 'lowpass' missing cutoff"},
      {"highpass", "effect 'highpass' missing cutoff"},
      {"lowpass Param 100 10", "invalid number for cutoff: 'Param'"},
      {"highpass param", "effect 'highpass param' needs a parameter name"},
      {"highpass param intensity 2000", "effect 'highpass param' missing min cutoff"},
      {"lowpass param p", "effect 'lowpass param' missing max cutoff"},
      {"lowpass param p 1 x", "invalid number for min cutoff: 'x'"},
      {"echo", "effect 'echo' missing delay"},
      {"echo 0.25 0.4", "effect 'echo' missing mix"},
      {"echo x 0.4 0.3", "invalid number for delay: 'x'"},
      {"tremolo 5", "effect 'tremolo' missing depth"},
      {"bitcrusher", "effect 'bitcrusher' missing bits"},
      {"compressor 0.5", "effect 'compressor' missing ratio"},
      {"compressor 0.5 4 fast", "invalid number for compressor attack: 'fast'"},
      {"compressor 0.5 4 0.1 slow", "invalid number for compressor release: 'slow'"},
      {"eq 3", "effect 'eq' missing high_db"},
      {"eq 3 -2 low", "invalid number for eq low_freq: 'low'"},
      {"eq 3 -2 1 high", "invalid number for eq high_freq: 'high'"},
      {"delay_sync 1 0.3", "effect 'delay_sync' missing mix"},
      {"reverb", "effect 'reverb' missing room_size"},
      {"reverb 0.8 0.5", "effect 'reverb' missing mix"},
      {"reverb 0.8 x 0.3", "invalid number for decay: 'x'"},
      {"reverb 0.8 0.5 0.3 soon", "invalid number for reverb predelay: 'soon'"},
      {"Echo 0.2 0.3 0.1", "unknown effect 'Echo'"},
  };
  for (const Case& c : cases) {
    const auto effect = parse_effect(c.text, 6);
    ASSERT_FALSE(effect) << c.text;
    EXPECT_EQ(effect.error().message(), "line 6: " + std::string(c.message)) << c.text;
  }
}

}  // namespace
