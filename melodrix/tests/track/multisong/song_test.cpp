/*
 * Checks how a song body of "@" directives is read by Song::parse and Song::parse_nested. The
 * directives cover tempo and tempo ramps, length, parameters, layers, seed, time signature,
 * markers, jumps and jump-ats, and the tests also cover position lookup and renaming. Jump lines
 * hold clauses in a fixed order: target, skip, tempo, via and a trailing if-condition. Song errors
 * carry only the body line number, even when the body is nested at some start line.
 */
#include "melodrix/track/multisong/song.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "melodrix/track/format/song_directives.hpp"

namespace {

using namespace melodrix::track::multisong;
using melodrix::song::JumpTransition;

// Records a failure with the parser's message when parsing fails and returns a default Song so
// later field checks can still run.
Song parse(std::vector<std::string> lines) {
  const auto song = Song::parse(lines);
  EXPECT_TRUE(song) << (song ? "" : song.error().message());
  return song ? *song : Song{};
}

// Parses one line, expects exactly one jump from it and returns a default Jump when there is none,
// so field checks fail instead of crashing.
Jump jump_of(std::string line) {
  const Song song = parse({std::move(line)});
  EXPECT_EQ(song.jumps.size(), 1u);
  return song.jumps.empty() ? Jump{} : song.jumps[0];
}

// A repeated @param keeps the last default (0.5), and one with no default gets 0. @layer keeps the
// rest of the line, spaces included, and a bare @layer adds an empty name. A one-number @signature
// leaves the beat unit at 4, and @seed accepts a leading plus.
TEST(SongBody, DefaultsAndDirectives) {
  EXPECT_EQ(parse({"", "  "}), Song{});
  const Song song = parse({
      "@tempo 160",
      "@length 64",
      "@param intensity 0",
      "@param mood",
      "@param intensity 0.5",
      "@layer forest_drums",
      "@layer lead bass",
      "@layer",
      "@seed +7",
      "@signature 7",
      "@jump forest",
  });
  EXPECT_EQ(song.bpm, 160.0f);
  EXPECT_EQ(song.ratio, 1.0f);
  EXPECT_EQ(song.length, 64.0f);
  EXPECT_EQ(song.params, (std::map<std::string, float>{{"intensity", 0.5f}, {"mood", 0.0f}}));
  EXPECT_EQ(song.layers, (std::vector<std::string>{"forest_drums", "lead bass", ""}));
  EXPECT_EQ(song.seed, 7u);
  EXPECT_EQ(song.beats_per_bar, 7u);
  EXPECT_EQ(song.beat_unit, 4u);
  EXPECT_EQ(song.jumps, (std::vector<Jump>{{"forest"}}));
  EXPECT_EQ(parse({"@seed 0"}).seed, 0u);
  EXPECT_EQ(parse({"@signature 3 8"}).beat_unit, 8u);
}

// The ratio is end tempo over start, so 60 / 120 = 0.5. A start of 0 leaves the ratio at 1, and
// nan is kept as the bpm.
TEST(SongBody, TempoRampsAndParameters) {
  EXPECT_EQ(parse({"@tempo 120 60"}).ratio, 0.5f);
  const Song zero = parse({"@tempo 0 60"});
  EXPECT_EQ(zero.bpm, 0.0f);
  EXPECT_EQ(zero.ratio, 1.0f);
  // The end tempo is not read when the start cannot divide it.
  EXPECT_EQ(parse({"@tempo -5 x"}).ratio, 1.0f);
  EXPECT_TRUE(std::isnan(parse({"@tempo nan 60"}).bpm));

  // A later plain @tempo clears an earlier tempo param. A param after a ramp keeps the ratio of 2
  // and takes a scale of 1 when none is given.
  const Song dropped = parse({"@tempo param speed 2", "@tempo 90"});
  EXPECT_FALSE(dropped.tempo_param);
  EXPECT_EQ(dropped.bpm, 90.0f);
  const Song both = parse({"@tempo 90 180", "@tempo param speed"});
  EXPECT_EQ(both.tempo_param, (TempoParam{"speed", 1.0f}));
  EXPECT_EQ(both.ratio, 2.0f);
}

// Markers sort by beat from -inf up, with nan last. The two markers at beat 4 keep their input
// order.
TEST(SongBody, MarkersSortStablyByBeat) {
  const Song song = parse({"@marker 16 c", "@marker 4 a", "@marker 4 b", "@marker -0 z", "@marker 0 y", "@marker nan n",
                           "@marker -inf m"});
  std::vector<std::string> names;
  for (const Marker& marker : song.markers) names.push_back(marker.name);
  EXPECT_EQ(names, (std::vector<std::string>{"m", "z", "y", "a", "b", "c", "n"}));
  EXPECT_TRUE(std::isnan(song.markers.back().beat));
}

TEST(SongBody, JumpClauses) {
  // Both the multiplication sign and "*" mark a carry factor, while a bare number is an absolute
  // tempo.
  Jump full = jump_of("@jump chorus 4 tempo \u00d71.5 via hit sound stab if plays < 2");
  EXPECT_EQ(full.target, "chorus");
  EXPECT_EQ(full.skip, 4.0f);
  EXPECT_EQ(full.tempo, JumpTempo{JumpTempo::Factor{1.5f}});
  EXPECT_EQ(full.transition, (JumpTransition{"hit", "stab"}));
  EXPECT_EQ(full.condition, (JumpCondition{ConditionSource{ConditionSource::Plays{}}, Comparison::Less, 2.0f}));

  EXPECT_EQ(jump_of("@jump chorus tempo *2").tempo, JumpTempo{JumpTempo::Factor{2.0f}});
  EXPECT_EQ(jump_of("@jump chorus tempo 90").tempo, JumpTempo{JumpTempo::Absolute{90.0f}});
  EXPECT_EQ(jump_of("@jump chorus if intensity >= 0.5").condition,
            (JumpCondition{ConditionSource{ConditionSource::Param{"intensity"}}, Comparison::GreaterEqual, 0.5f}));
  EXPECT_EQ(jump_of("@jump chorus if random != 0.5").condition,
            (JumpCondition{ConditionSource{ConditionSource::Random{}}, Comparison::NotEqual, 0.5f}));
  // The largest seed-sized count is accepted and stored as a float, so 4294967295 rounds up to
  // 4294967296.
  EXPECT_EQ(jump_of("@jump chorus if plays == +4294967295").condition->value, 4294967296.0f);

  // A jump-at position is a marker name unless it reads as a number, so "1e1" becomes beat 10.
  const Song at = parse({"@jump-at outro end", "@jump-at 32 end 8 if x <= 1", "@jump-at 1e1 end"});
  ASSERT_EQ(at.jump_ats.size(), 3u);
  EXPECT_EQ(at.jump_ats[0].at, SongPosition{SongPosition::Marker{"outro"}});
  EXPECT_EQ(at.jump_ats[0].jump.target, "end");
  EXPECT_EQ(at.jump_ats[1].at, SongPosition{SongPosition::Beat{32.0f}});
  EXPECT_EQ(at.jump_ats[1].jump.skip, 8.0f);
  EXPECT_EQ(at.jump_ats[2].at, SongPosition{SongPosition::Beat{10.0f}});
}

// to_string gives the position's text back unchanged, keeping "-0". beat_in matches marker names
// case-sensitively and returns the first match (16, not 32). A numeric position needs no markers.
TEST(SongBody, PositionsShowAndResolve) {
  const std::vector<Marker> markers = {{"intro", 0.0f}, {"drop", 16.0f}, {"drop", 32.0f}};
  EXPECT_EQ(SongPosition::from("2.5").to_string(), "2.5");
  EXPECT_EQ(SongPosition::from("-0").to_string(), "-0");
  EXPECT_EQ(SongPosition::from("drop").to_string(), "drop");
  EXPECT_EQ(SongPosition::from("drop").beat_in(markers), 16.0f);
  EXPECT_EQ(SongPosition::from("Drop").beat_in(markers), std::nullopt);
  EXPECT_EQ(SongPosition::from("8").beat_in({}), 8.0f);
}

// Clauses must follow the fixed order, so a tempo after via is taken as a stray token where an
// "if" is expected. The seed must be a single whole number from 0 to 4294967295. Marker names that
// read as numbers are refused.
TEST(SongBody, ErrorsNameTheBodyLineOnly) {
  struct Case {
    std::string line, message;
  };
  const Case cases[] = {
      {"tempo 100", "expected an '@' directive, got 'tempo'"},
      {"@Tempo 100", "unknown global directive 'Tempo'"},
      {"@import other.track", "'@import' belongs in the document header, not inside a song"},
      {"@tempo", "@tempo needs a value or 'param <name>'"},
      {"@tempo x", "invalid number for tempo: 'x'"},
      {"@tempo 120 x", "invalid number for end tempo: 'x'"},
      {"@tempo param", "@tempo param needs a parameter name"},
      {"@tempo param speed fast", "invalid number for tempo scale: 'fast'"},
      {"@length", "invalid number for length: ''"},
      {"@length 4 bars", "invalid number for length: '4 bars'"},
      {"@seed 12 34", "invalid seed '12 34'"},
      {"@seed -1", "invalid seed '-1'"},
      {"@seed 4294967296", "invalid seed '4294967296'"},
      {"@signature", "@signature needs <beats_per_bar> [beat_unit]"},
      {"@signature 0", "invalid positive integer for beats_per_bar: '0'"},
      {"@signature 3 x", "invalid positive integer for beat_unit: 'x'"},
      {"@signature 3 8 1", "@signature takes only <beats_per_bar> [beat_unit]"},
      {"@param", "@param needs a name"},
      {"@param a x", "invalid number for param default: 'x'"},
      {"@param a 1 2", "@param takes only <name> [default]"},
      {"@marker", "@marker needs a beat"},
      {"@marker x y", "invalid number for marker beat: 'x'"},
      {"@marker 8", "@marker needs a name"},
      {"@marker 8 1e2", "marker name '1e2' is a number, which a jump target could not tell apart from a beat"},
      {"@marker 8 nan", "marker name 'nan' is a number, which a jump target could not tell apart from a beat"},
      {"@jump", "@jump needs a target"},
      {"@jump chorus x", "invalid number for jump skip: 'x'"},
      {"@jump chorus tempo", "jump 'tempo' needs a value"},
      {"@jump chorus tempo x2", "invalid number for jump tempo: 'x2'"},
      {"@jump chorus tempo *x", "invalid number for jump tempo carry factor: 'x'"},
      {"@jump chorus tempo \u00d7", "invalid number for jump tempo carry factor: ''"},
      {"@jump chorus via", "jump 'via' needs a motif name"},
      {"@jump chorus via hit", "jump 'via' needs 'sound <name>'"},
      {"@jump chorus via hit with stab", "expected 'sound', got 'with'"},
      {"@jump chorus via hit sound", "jump 'via sound' needs a sound name"},
      {"@jump chorus 4 8", "expected 'if', got '8'"},
      {"@jump chorus via hit sound stab tempo 90", "expected 'if', got 'tempo'"},
      {"@jump chorus if", "condition needs a source"},
      {"@jump chorus if plays", "condition needs a comparison"},
      {"@jump chorus if plays =< 1", "unknown comparison '=<'"},
      {"@jump chorus if plays <", "condition needs a value"},
      {"@jump chorus if plays > 1.5", "plays condition needs a whole number, got '1.5'"},
      {"@jump chorus if plays > -1", "plays condition needs a whole number, got '-1'"},
      {"@jump chorus if x > y", "invalid number for condition value: 'y'"},
      {"@jump chorus if random < 0.5 now", "extra tokens after condition"},
      {"@jump-at", "@jump-at needs a beat or marker name"},
      {"@jump-at 4", "@jump-at needs a target"},
      {"@jump-at 4 end x", "invalid number for jump-at skip: 'x'"},
      {"@jump-at 4 end tempo", "jump-at 'tempo' needs a value"},
      {"@jump-at 4 end via m", "jump-at 'via' needs 'sound <name>'"},
  };
  for (const Case& c : cases) {
    // The body starts on document line 20; the error keeps body line 2.
    quillsheet::Instance instance{"theme", 20, {"@tempo 100", c.line}, {}};
    const auto song = Song::parse_nested(instance);
    ASSERT_FALSE(song) << c.line;
    EXPECT_EQ(song.error().message(), "line 2: " + c.message) << c.line;
  }
  // A repeated marker name fails on the line that repeats it, counting the blank line.
  const auto twice = Song::parse(std::vector<std::string>{"@marker 8 chorus", "", "@marker 9 chorus"});
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error().message(), "line 3: marker 'chorus' is defined twice in this song");
}

// Layers, jump targets and transition motif and sound names are renamed. Condition parameters,
// marker names, jump-at marker positions and the params map keep the old name.
TEST(SongBody, RenamesReferencedNames) {
  Song song = parse({"@layer drums", "@layer bass", "@marker 4 drums", "@param drums 1",
                     "@jump drums via drums sound bass if drums > 0", "@jump-at drums drums via hit sound bass"});
  song.rename_references({{"drums", "kit::drums"}, {"bass", "kit::bass"}});
  EXPECT_EQ(song.layers, (std::vector<std::string>{"kit::drums", "kit::bass"}));
  EXPECT_EQ(song.jumps[0].target, "kit::drums");
  EXPECT_EQ(song.jumps[0].transition, (JumpTransition{"kit::drums", "kit::bass"}));
  EXPECT_EQ(song.jumps[0].condition->source, ConditionSource{ConditionSource::Param{"drums"}});
  EXPECT_EQ(song.jump_ats[0].jump.target, "kit::drums");
  EXPECT_EQ(song.jump_ats[0].jump.transition, (JumpTransition{"hit", "kit::bass"}));
  EXPECT_EQ(song.jump_ats[0].at, SongPosition{SongPosition::Marker{"drums"}});
  EXPECT_EQ(song.markers[0].name, "drums");
  EXPECT_TRUE(song.params.contains("drums"));
}

}  // namespace
