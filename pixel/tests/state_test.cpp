/*
 * Tests the frame map that ties each fighter state to a list of sprite-sheet frame indices:
 * reading its line-based text, writing it back, checking indices against a sheet's frame count,
 * building a default map from sliced frames, and loading from disk. Parse and load return an
 * expected-style result whose error yields a message, and the tests compare those texts exactly,
 * so any change to the wording must be made here too.
 */
#include "zorv_pixel/state.hpp"
#include "zorv_testing/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using zorv_pixel::state::FighterState;
using zorv_pixel::state::FrameMap;
using zorv_pixel::state::MapError;

// Comments, empty lines and whitespace-only lines give an empty map. Spaces around the name and
// colon are ignored, a CRLF ending is accepted and "+3" reads as 3. A state written with nothing
// after its colon ends up as empty as one never mentioned.
TEST(FrameMapText, ParsesStatesCommentsAndBlankLines) {
  const auto empty = FrameMap::parse("# only a comment\n\n   \n");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, FrameMap{});
  const auto map = FrameMap::parse("  idle  :  0 +3 # first\r\nrunning: 1 2 2 1\nattacking:\n");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->get(FighterState::Idle), (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(map->get(FighterState::Running), (std::vector<std::size_t>{1, 2, 2, 1}));
  EXPECT_TRUE(map->get(FighterState::Jumping).empty());
  EXPECT_TRUE(map->get(FighterState::Attacking).empty());
}

TEST(FrameMapText, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"idle 1 2", "line 1: expected `state: indices`"},
      {"#\n#\nIdle: 1", "line 3: unknown state `Idle`"},
      {"idle: 1\nrunning:\nidle: 1", "line 3: state `idle` defined twice"},
      {"idle: 1 two", "line 1: `two` is not a frame index"},
      {"idle: -1", "line 1: `-1` is not a frame index"},
      {"idle: +", "line 1: `+` is not a frame index"},
      {"idle: 1:2", "line 1: `1:2` is not a frame index"},
      {"idle: 99999999999999999999999", "line 1: `99999999999999999999999` is not a frame index"},
      {"id#le: 1", "line 1: expected `state: indices`"},
      {"idle: 1\nbogus: 2\nalso bad", "line 2: unknown state `bogus`"},
  };
  for (const auto& c : cases) {
    const auto got = FrameMap::parse(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message) << c.text;
  }
}

// to_text writes all four states in the fixed order idle, running, jumping, attacking, one per
// line with a trailing newline. Empty states are written as "name:", so parsing the text gives
// back an equal map.
TEST(FrameMapText, WritesTextThatReadsBack) {
  FrameMap map;
  map.set(FighterState::Idle, {0});
  map.set(FighterState::Running, {1, 2, 3, 4});
  EXPECT_EQ(map.to_text(), "idle: 0\nrunning: 1 2 3 4\njumping:\nattacking:\n");
  EXPECT_EQ(FrameMap::parse(map.to_text()).value(), map);
}

// With 5 frames the valid indices are 0 to 4. Idle's 4 passes, and running's 7 is the one reported
// although 9 and attacking's 5 are also out of range, so checking goes state by state in order and
// stops at the first bad index.
TEST(FrameMap, ValidatesIndicesInStateOrder) {
  FrameMap map;
  map.set(FighterState::Idle, {0, 4});
  map.set(FighterState::Running, {7, 9});
  map.set(FighterState::Attacking, {5});
  const auto bad = map.validate(5);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().state, FighterState::Running);
  EXPECT_EQ(bad.error().index, 7u);
  EXPECT_EQ(bad.error().message(), "state `running`: frame index 7 out of range (sheet has 5 frames)");
  EXPECT_TRUE(map.validate(10));
}

// Frames that fit are handed out in order: one to idle, four to running, two to jumping and four
// to attacking. In the second set frame 3 is skipped and frames 12 and 13 are left over. In the
// first set frame 0 is skipped, so only two frames fit and jumping gets nothing.
TEST(FrameMap, DefaultMapTakesFramesOfFighterSize) {
  using zorv_pixel::sprite::Frame;
  const std::vector<Frame> three{{0, 0, 10, 20, 1}, {0, 0, 10, 30, 1}, {0, 0, 10, 30, 1}};
  const FrameMap a = FrameMap::from_frames(three);
  EXPECT_EQ(a.get(FighterState::Idle), (std::vector<std::size_t>{1}));
  EXPECT_EQ(a.get(FighterState::Running), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(a.get(FighterState::Jumping).empty());
  std::vector<Frame> many(14, Frame{0, 0, 64, 64, 1});
  many[3].width = 65;  // too wide
  const FrameMap b = FrameMap::from_frames(many);
  EXPECT_EQ(b.get(FighterState::Idle), (std::vector<std::size_t>{0}));
  EXPECT_EQ(b.get(FighterState::Running), (std::vector<std::size_t>{1, 2, 4, 5}));
  EXPECT_EQ(b.get(FighterState::Jumping), (std::vector<std::size_t>{6, 7}));
  EXPECT_EQ(b.get(FighterState::Attacking), (std::vector<std::size_t>{8, 9, 10, 11}));
}

TEST(FrameMap, LoadReadsFilesAndReportsIoErrors) {
  const zorv_testing::TempFolder folder("pixel-state");
  const auto& dir = folder.path;
  const auto good = dir / "good.map";
  const auto bad = dir / "bad.map";
  // Each ofstream is a temporary, so it is flushed and closed at the end of its statement, before
  // load reads the file.
  std::ofstream(good) << "jumping: 3\n";
  std::ofstream(bad) << "idle: \xff\n";
  const auto map = FrameMap::load(good);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->get(FighterState::Jumping), (std::vector<std::size_t>{3}));
  // A 0xFF byte is not valid UTF-8, and it is reported as an Io error rather than as a bad line.
  const auto not_utf8 = FrameMap::load(bad);
  ASSERT_FALSE(not_utf8);
  EXPECT_EQ(not_utf8.error().kind, MapError::Kind::Io);
  const auto missing = FrameMap::load(dir / "no-such.map");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "cannot read frame map: No such file or directory");
  // from_name matches only the exact name; a leading space is rejected.
  EXPECT_EQ(zorv_pixel::state::from_name("running"), FighterState::Running);
  EXPECT_FALSE(zorv_pixel::state::from_name(" running"));
}

}  // namespace
