/*
 * Checks how a layer body of text lines is read by Layer::parse and Layer::parse_nested, and how
 * Layer::rename_references rewrites names afterwards. The body can hold directives, notes with
 * indented pitch and volume curves, and motif or subtrack instances with indented overrides. Notes
 * come out sorted by start. Errors carry a "line N:" prefix counted over every body line, blank
 * ones included. The two helpers below let each test either read fields from a parsed layer or
 * compare the exact failure text.
 */
#include "melodrix/song/note/layer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "melodrix/track/multisong/layer.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using namespace melodrix::song::note;

// Records a failure with the parser's own message when parsing fails, then returns a default Layer
// so the test can go on comparing fields instead of dereferencing an empty result.
Layer parse(std::vector<std::string> lines) {
  const auto layer = Layer::parse(lines);
  EXPECT_TRUE(layer) << (layer ? "" : layer.error().message());
  return layer ? *layer : Layer{};
}

// Expects the parse to fail and returns its message. On an unexpected success it returns an empty
// string, so the caller's message comparison fails as well.
std::string failure(std::vector<std::string> lines) {
  const auto layer = Layer::parse(lines);
  EXPECT_FALSE(layer);
  return layer ? "" : layer.error().message();
}

// Lines holding only spaces or tabs add nothing, so the result equals a default layer: volume 1,
// root 440 and no loop length.
TEST(LayerBody, BlankBodyGivesDefaults) {
  const Layer layer = parse({"", "   ", "\t"});
  EXPECT_EQ(layer, Layer());
  EXPECT_EQ(layer.volume, 1.0f);
  EXPECT_EQ(layer.root, 440.0f);
  EXPECT_EQ(layer.loop_length, std::nullopt);
}

// A later plain "@volume 0.8" drops the earlier "@volume param" binding. The indented "@loop 4"
// under the motif lands on the layer's own loop_length and is not counted among the motif's
// overrides.
TEST(LayerBody, RoutesDirectivesClipsCurvesAndOverrides) {
  const Layer layer = parse({
      "@volume param boost 2",
      "@volume 0.8 @pan -0.25",
      "lead 0 0 1",
      "  volume 0 1, 1 0 ease",
      "\tpitch 0 0, 1 2",
      "motif walk 4 bass",
      "  note 0 skip",
      "  @loop 4",
      "  trim 0 2",
      "subtrack drums 8",
      "\tnote 1 volume 0.5",
  });
  EXPECT_EQ(layer.volume, 0.8f);
  EXPECT_EQ(layer.pan, -0.25f);
  EXPECT_EQ(layer.volume_binding, std::nullopt);
  EXPECT_EQ(layer.loop_length, 4.0f);
  ASSERT_EQ(layer.notes.size(), 1u);
  // Both volume points take the ease kind given on the line. The unmarked pitch curve still yields
  // a last step of 2 (from 0 to 2).
  EXPECT_EQ(layer.notes[0].volume_curve, (std::vector<WavePoint>{{0.0f, 1.0f, CurveKind::ease()},
                                                                 {1.0f, 0.0f, CurveKind::ease()}}));
  EXPECT_EQ(layer.notes[0].last_step.delta, 2.0f);
  ASSERT_EQ(layer.motifs.size(), 1u);
  EXPECT_EQ(layer.motifs[0].overrides.size(), 1u);
  EXPECT_EQ(layer.motifs[0].trim, (Trim{0, 2}));
  ASSERT_EQ(layer.subtracks.size(), 1u);
  EXPECT_EQ(layer.subtracks[0].overrides.size(), 1u);
  EXPECT_EQ(layer.subtracks[0].overrides[0].volume, 0.5f);
}

// The order "ghebdcaf" puts -nan first, then -inf, then -0 before the two zeros, with nan last. b
// and d both start at 0 and keep their input order.
TEST(LayerBody, NotesSortStablyByStartAfterTheirCurves) {
  const Layer layer = parse({
      "a 4 0 1",
      "  pitch 0 0, 1 3",
      "b 0 0 1",
      "c 2 0 1",
      "d 0 0 1",
      "e -0 0 1",
      "f nan 0 1",
      "g -nan 0 1",
      "h -inf 0 1",
  });
  std::string order;
  for (const Note& note : layer.notes) order += note.sound;
  EXPECT_EQ(order, "ghebdcaf");
  // Note a lands at index 6 but still holds its pitch curve ending at 3, so curves attach to their
  // note before the sort moves it.
  EXPECT_EQ(layer.notes[6].last_step.delta, 3.0f);
}

// Curves need a preceding note and overrides need a preceding motif or subtrack. A new note line,
// even after a motif, stops later indented lines from reaching that motif.
TEST(LayerBody, IndentedLinesNeedTheirItem) {
  EXPECT_EQ(failure({"  volume 0 1, 1 0 ease"}), "line 1: indented pitch/volume curve without a preceding note");
  EXPECT_EQ(failure({"motif walk 0 bass", "  pitch 0 0, 1 2"}),
            "line 2: indented pitch/volume curve without a preceding note");
  EXPECT_EQ(failure({"lead 0 0 1", "", "  note 0 skip"}),
            "line 3: indented override without a preceding motif or subtrack instance");
  EXPECT_EQ(failure({"motif walk 0 bass", "lead 0 0 1", "  trim 0 2"}),
            "line 3: indented override without a preceding motif or subtrack instance");
  // Only a space or a tab indents: another white-space character is trimmed
  // and the line read as a clip line.
  EXPECT_EQ(failure({"lead 0 0 1", "\u00a0note 0 skip"}), "line 2: line 2: invalid number for pitch: 'skip'");
}

// The outer prefix counts body lines and the inner one repeats the line the item parser saw. For a
// nested body the outer number is start plus body line minus one: 10 + 2 - 1 = 11.
TEST(LayerBody, LineErrorsNestInsideTheBodyLine) {
  EXPECT_EQ(failure({"@volume 1 @bogus"}), "line 1: line 1: unknown layer directive 'bogus'");
  EXPECT_EQ(failure({"", "lead 0 0"}), "line 2: line 2: note needs duration");
  EXPECT_EQ(failure({"motif a 0 b", "  trim 1"}), "line 2: line 2: trim needs <from> <count>");

  quillsheet::Instance instance{"bass", 10, {"lead 0 0 1", "@pan x"}, {}};
  const auto nested = Layer::parse_nested(instance);
  ASSERT_FALSE(nested);
  EXPECT_EQ(nested.error().message(), "line 11: line 2: invalid number for pan: 'x'");
  instance.lines = {"lead 0 0 1"};
  // On success the nested layer takes its name from the instance.
  EXPECT_EQ(Layer::parse_nested(instance)->name, "bass");
}

// The layer, its tuning, effect names, note sounds and all three motif and subtrack references are
// renamed. Parameter names in bindings and lowpass params are left alone.
TEST(LayerBody, RenamesItsReferences) {
  Layer layer = parse({
      "@tuning bass",
      "@volume param bass",
      "@effect reverb bass",
      "@effect lowpass param bass 800 200",
      "bass 0 0 1",
      "lead 1 0 1",
      "motif bass 0 bass tuning bass",
      "subtrack bass 0 bass tuning bass",
      "subtrack drums 0",
  });
  layer.name = "bass";
  // Each name is looked up once: "bass" becomes "bass2" and does not go on through the "bass2"
  // entry to "bass3".
  layer.rename_references({{"bass", "bass2"}, {"bass2", "bass3"}});
  EXPECT_EQ(layer.name, "bass2");
  EXPECT_EQ(layer.tuning, "bass2");
  EXPECT_EQ(layer.volume_binding->param, "bass");
  EXPECT_EQ(layer.effects[0], (Effect{Effect::NamedReverb{"bass2"}}));
  EXPECT_EQ(std::get<Effect::LowpassParam>(layer.effects[1].kind).param, "bass");
  EXPECT_EQ(layer.notes[0].sound, "bass2");
  EXPECT_EQ(layer.notes[1].sound, "lead");
  EXPECT_EQ(layer.motifs[0], (MotifInstance{"bass2", 0.0f, "bass2", 0.0f, "bass2", {}, {}}));
  EXPECT_EQ(layer.subtracks[0], (SubtrackInstance{"bass2", 0.0f, "bass2", 0.0f, "bass2", {}, {}}));
  // A subtrack with no sound stays without one after renaming.
  EXPECT_EQ(layer.subtracks[1].sound, std::nullopt);
}

}  // namespace
