/*
 * Checks the motif and snapshot body parsers. A motif body is a list of numeric notes, each
 * optionally followed by indented pitch or volume curves, and the notes keep their line order. A
 * snapshot body is a list of "<param> <value>" lines read into a map keyed by name, which
 * serialize writes back in key order. The two differ when nested: motif errors shift the outer
 * line number by the instance's start, while snapshot errors keep the plain body line.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "melodrix/track/multisong/motif.hpp"
#include "melodrix/track/multisong/snapshot.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using melodrix::track::multisong::motif::Motif;
using melodrix::track::multisong::snapshot::Snapshot;

// Notes are not sorted, so the note starting at 2 stays first. The volume curve gets the ease kind
// without naming it, so ease is the default curve kind.
TEST(MotifBody, NotesStayInLineOrderWithTheirCurves) {
  const auto motif = Motif::parse(std::vector<std::string>{
      "2 0 1",
      "",
      "0 4 1 volume 0.5",
      "  volume 0 1, 1 0",
      "\tpitch 0 0, 1 2",
      "0 7 1",
  });
  ASSERT_TRUE(motif) << motif.error().message();
  ASSERT_EQ(motif->notes.size(), 3u);
  EXPECT_EQ(motif->notes[0].start, 2.0f);
  EXPECT_EQ(motif->notes[1].pitch, 4.0f);
  EXPECT_EQ(motif->notes[1].volume_curve,
            (std::vector<WavePoint>{{0.0f, 1.0f, CurveKind::ease()}, {1.0f, 0.0f, CurveKind::ease()}}));
  EXPECT_EQ(motif->notes[1].last_step.delta, 2.0f);
  EXPECT_EQ(motif->notes[2].pitch, 7.0f);
  // Motif notes carry no sound, so every note's sound is empty.
  for (const auto& note : motif->notes) EXPECT_EQ(note.sound, "");
}

// Directive and clip lines are not recognised in a motif; their first word is read as a note start
// and fails as a number.
TEST(MotifBody, FailuresNameTheBodyLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string message;
  };
  const Case cases[] = {
      {{"  volume 0 1, 1 0"}, "line 1: indented curve without a preceding motif note"},
      {{"0 0 1", "  trim 0 2"}, "line 2: indented motif line must be a 'pitch'/'volume' curve"},
      {{"@loop 4"}, "line 1: line 1: invalid number for start: '@loop'"},
      {{"0 0 1", "", "lead 0 0 1"}, "line 3: line 3: invalid number for start: 'lead'"},
      {{"0 0 1", "  pitch"}, "line 2: line 2: note curve needs points"},
  };
  for (const Case& c : cases) {
    const auto motif = Motif::parse(c.lines);
    ASSERT_FALSE(motif) << c.message;
    EXPECT_EQ(motif.error().message(), c.message);
  }
  // The nested outer number is 20 + 2 - 1 = 21.
  const quillsheet::Instance instance{"walk", 20, {"0 0 1", "0 0"}, {}};
  EXPECT_EQ(Motif::parse_nested(instance).error().message(), "line 21: line 2: motif note needs duration");
}

// A tab or a run of spaces separates name from value. The repeated "mood" keeps its last value.
// Output is sorted by name and writes 1e-7 in fixed notation as 0.0000001.
TEST(SnapshotBody, ReadsAndWritesBack) {
  auto snapshot = Snapshot::parse(std::vector<std::string>{"intensity 0.8", "", "calm\t 0.2", "mood   0.3", "mood 1e-7"});
  ASSERT_TRUE(snapshot) << snapshot.error().message();
  EXPECT_EQ(snapshot->values, (std::map<std::string, float>{{"calm", 0.2f}, {"intensity", 0.8f}, {"mood", 1e-7f}}));
  std::string out;
  snapshot->serialize(out);
  EXPECT_EQ(out, "calm 0.2\nintensity 0.8\nmood 0.0000001\n");

  // An empty body parses to an empty snapshot, which serializes to nothing.
  snapshot = Snapshot::parse(std::vector<std::string>{});
  ASSERT_TRUE(snapshot);
  out.clear();
  snapshot->serialize(out);
  EXPECT_EQ(out, "");
}

// Even with the instance starting at 40, messages keep the body line with no offset.
TEST(SnapshotBody, FailuresKeepTheBodyLineEvenNested) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"intensity"}, "line 1: snapshot entry needs '<param> <value>'"},
      {{"a 1", "intensity high"}, "line 2: invalid snapshot value 'high'"},
      {{"intensity 0.5 0.7"}, "line 1: invalid snapshot value '0.5 0.7'"},
      {{"intensity   x"}, "line 1: invalid snapshot value '  x'"},
  };
  for (const auto& [lines, message] : cases) {
    const quillsheet::Instance instance{"s", 40, lines, {}};
    const auto snapshot = Snapshot::parse_nested(instance);
    ASSERT_FALSE(snapshot) << message;
    EXPECT_EQ(snapshot.error().message(), message);
  }
}

}  // namespace
