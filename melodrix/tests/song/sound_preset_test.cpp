/*
 * Checks that each preset sound equals what the parser makes of its written body, and that editing
 * a copy of a preset leaves later calls unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "melodrix/song/sound.hpp"

namespace {

using melodrix::song::sound::Sound;

// Splits on '|' and keeps empty pieces; a text without '|' gives one line.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('|', start);
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(PresetSounds, MatchTheirWrittenBodies) {
  struct Case {
    Sound (*make)();
    std::string_view body;
  };
  const Case cases[] = {
      {Sound::bass_dirty, "sine 0.4|triangle 0.2|soft_square 0.1|triangle@0.5 0.3|@distortion 2|@volume 0.05"},
      {Sound::bass, "sine 0.5|triangle 0.3|triangle@0.5 0.2|@volume 0.06"},
      {Sound::guitar, "sine 0.3|triangle 0.3|soft_square 0.2|sine@2 0.15|sine@1.5 0.1|@distortion 3|@volume 0.05"},
      {Sound::chiptune, "triangle 0.6|soft_square 0.2|sine@2 0.1|triangle@0.5 0.1|@volume 0.05"},
  };
  for (const Case& c : cases) {
    const auto parsed = Sound::parse(lines_of(c.body));
    ASSERT_TRUE(parsed) << c.body;
    EXPECT_EQ(c.make(), *parsed) << c.body;
  }
  Sound changed = Sound::bass();
  changed.volume = 1.0f;
  // A fresh call must still give 0.06 after the copy's volume was changed.
  EXPECT_EQ(Sound::bass().volume, 0.06f);
}

}  // namespace
