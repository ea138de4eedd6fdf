/*
 * Tests parsing of subtitle and reverb-preset bodies, which are plain lists of lines. Subtitle
 * lines become entries ordered by beat. Reverb lines fill a preset over its defaults and clamp the
 * values. Both name the failing body line in their errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "melodrix/track/multisong/reverb.hpp"
#include "melodrix/track/multisong/subtitle.hpp"

namespace {

using melodrix::song::Subtitle;
using melodrix::track::multisong::ReverbPreset;
using melodrix::track::multisong::subtitle::SubtitleTrack;

// Each line is split at its first run of whitespace into a beat and text. Trailing blanks are
// trimmed, but inner spaces stay. A blank line is skipped, a bare beat such as "4" gives empty
// text, and "-inf" is a valid beat. The three entries at beat 4 keep their input order, so the
// sort is stable.
TEST(Subtitles, SortStablyByBeatAndKeepTheirText) {
  const std::vector<std::string> lines = {"8 second line", "0 first line", "4 a", "4", "", "4   two  blanks  ",
                                          "-inf early"};
  const auto track = SubtitleTrack::parse(lines);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->lines, (std::vector<Subtitle>{{"early", -INFINITY},
                                                 {"first line", 0},
                                                 {"a", 4},
                                                 {"", 4},
                                                 {"two  blanks", 4},
                                                 {"second line", 8}}));
}

TEST(Subtitles, ErrorsKeepTheBodyLine) {
  quillsheet::Instance instance{"theme", 40, {"0 hi", "", "intro text"}, {}};
  const auto track = SubtitleTrack::parse_nested(instance);
  ASSERT_FALSE(track);
  EXPECT_EQ(track.error().message(), "line 3: invalid number for subtitle beat: 'intro'");
}

TEST(Reverb, DefaultsClampsAndKeys) {
  // Fields compare in the order room_size, decay, mix, predelay, so an empty body gives room 0.5,
  // decay 0.7, mix 0.4 and predelay 0.01.
  EXPECT_EQ(*ReverbPreset::parse(std::vector<std::string>{}), (ReverbPreset{0.5f, 0.7f, 0.4f, 0.01f}));
  // A repeated key keeps its last value, and a tab or trailing blank around the value is accepted.
  // Mix 1.5 clamps to 1, while decay -2 and predelay -0.1 clamp to 0.
  const auto preset = ReverbPreset::parse(
      std::vector<std::string>{"mix 1.5", "decay -2", "predelay -0.1", "room_size 0.25", "room_size\t 0.3 "});
  ASSERT_TRUE(preset);
  EXPECT_EQ(*preset, (ReverbPreset{0.3f, 0.0f, 1.0f, 0.0f}));
  // A NaN is treated differently per key: a NaN predelay becomes 0, while a NaN mix passes through
  // as NaN.
  EXPECT_EQ(ReverbPreset::parse(std::vector<std::string>{"predelay nan"})->predelay, 0.0f);
  EXPECT_TRUE(std::isnan(ReverbPreset::parse(std::vector<std::string>{"mix nan"})->mix));
}

TEST(Reverb, ErrorsKeepTheBodyLine) {
  struct Case {
    std::string line, message;
  };
  // Only one separator after the key is consumed, so the extra spaces in "mix   loud" stay in the
  // quoted value. The value is checked before the key, so "width loud" fails on its value. Keys
  // are matched exactly, with case and symbols.
  const Case cases[] = {
      {"mix", "invalid reverb value ''"},
      {"mix loud", "invalid reverb value 'loud'"},
      {"mix   loud", "invalid reverb value '  loud'"},
      {"width 0.3", "unknown reverb key 'width'"},
      {"width loud", "invalid reverb value 'loud'"},
      {"@mix 0.3", "unknown reverb key '@mix'"},
      {"Mix 0.3", "unknown reverb key 'Mix'"},
  };
  for (const Case& c : cases) {
    quillsheet::Instance instance{"hall", 50, {"mix 0.2", c.line}, {}};
    const auto preset = ReverbPreset::parse_nested(instance);
    ASSERT_FALSE(preset) << c.line;
    EXPECT_EQ(preset.error().message(), "line 2: " + c.message) << c.line;
  }
}

}  // namespace
