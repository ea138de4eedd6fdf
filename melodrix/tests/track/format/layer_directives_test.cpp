/*
 * Tests the layer directive helpers. A line is split into directives at '@' signs followed by a
 * letter; each directive's first word picks a Layer field to set; clip lines are routed into the
 * layer's note, motif and subtrack lists; and note curve lines replace a note's pitch or volume
 * curve. apply_line reproduces the reader's order of split, name, then apply. Errors carry the
 * line number passed in, and a failed note curve leaves the note unchanged.
 */
#include "melodrix/track/format/layer_directives.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "melodrix/track/format/values.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using namespace melodrix::song::note;
namespace format = melodrix::track::format;

// Applies each directive of a line as the layer reader does.
format::Result<void> apply_line(Layer& layer, std::string_view line) {
  // Directives are applied left to right, and the first failure returns at once, after earlier
  // ones have already changed the layer.
  for (const std::string_view directive : format::split_directives(line)) {
    const auto [name, rest] = format::split_first_word(directive);
    if (auto applied = format::apply_layer_directive(layer, name, rest, 2); !applied) return applied;
  }
  return {};
}

TEST(LayerDirectives, SplitAtAnAtSignBeforeALetter) {
  using V = std::vector<std::string_view>;
  // An '@' before a space or a digit is not a split point. Text before the first '@' is dropped,
  // and a lone trailing '@' stays inside the last directive.
  EXPECT_EQ(format::split_directives("@volume 0.8 @pan -0.3 @mute yes"), (V{"volume 0.8", "pan -0.3", "mute yes"}));
  EXPECT_EQ(format::split_directives("@volume 0.5@pan 0.2"), (V{"volume 0.5", "pan 0.2"}));
  EXPECT_EQ(format::split_directives("@ volume 1"), V{});
  EXPECT_EQ(format::split_directives("@effect reverb sine@2 x"), (V{"effect reverb sine@2 x"}));
  EXPECT_EQ(format::split_directives("lead @a@b @"), (V{"a", "b @"}));
  EXPECT_EQ(format::split_directives("@"), V{});
}

TEST(LayerDirectives, SetTheirFields) {
  Layer layer("bass");
  ASSERT_TRUE(apply_line(layer, "@volume 0.8 @pan -0.3 @mute yes"));
  EXPECT_EQ(layer.volume, 0.8f);
  EXPECT_EQ(layer.pan, -0.3f);
  EXPECT_TRUE(layer.mute);

  // Binding the volume to a parameter keeps the plain volume of 0.8 and defaults the scale to 1.
  ASSERT_TRUE(apply_line(layer, "@volume param intensity"));
  EXPECT_EQ(layer.volume_binding, (VolumeBinding{"intensity", 1.0f}));
  EXPECT_EQ(layer.volume, 0.8f);
  ASSERT_TRUE(apply_line(layer, "@volume param boost 2 ignored"));
  EXPECT_EQ(layer.volume_binding, (VolumeBinding{"boost", 2.0f}));
  // A plain number clears the binding. Words after the value are ignored.
  ASSERT_TRUE(apply_line(layer, "@volume 0.7 ignored"));
  EXPECT_EQ(layer.volume, 0.7f);
  EXPECT_EQ(layer.volume_binding, std::nullopt);

  // A bare @mute means false.
  ASSERT_TRUE(apply_line(layer, "@mute"));
  EXPECT_FALSE(layer.mute);
  ASSERT_TRUE(apply_line(layer, "@solo on"));
  EXPECT_TRUE(layer.solo);

  ASSERT_TRUE(apply_line(layer, "@loop 8 skip 2"));
  EXPECT_EQ(layer.loop_length, 8.0f);
  EXPECT_EQ(layer.loop_skip, 2.0f);
  // @loop without skip resets the skip to 0.
  ASSERT_TRUE(apply_line(layer, "@loop 4"));
  EXPECT_EQ(layer.loop_length, 4.0f);
  EXPECT_EQ(layer.loop_skip, 0.0f);

  // @tuning keeps the whole rest of the directive, "just 31".
  ASSERT_TRUE(apply_line(layer, "@tuning just 31 @root 432"));
  EXPECT_EQ(layer.tuning, "just 31");
  EXPECT_EQ(layer.root, 432.0f);
  // Effects are appended in order, and a named reverb parses as in parse_effect.
  ASSERT_TRUE(apply_line(layer, "@effect lowpass 800 @effect reverb hall"));
  ASSERT_EQ(layer.effects.size(), 2u);
  EXPECT_EQ(layer.effects[1], (Effect{Effect::NamedReverb{"hall"}}));
}

TEST(LayerDirectives, FailuresWithTheirMessages) {
  // @pan and @root read the whole rest as one number, so an empty rest or "4 40" fails, while
  // @volume ignores extra words. Directive names are case-sensitive.
  const std::pair<const char*, const char*> cases[] = {
      {"@volume", "@volume needs a value or 'param <name>'"},
      {"@volume param", "@volume param needs a parameter name"},
      {"@volume x", "invalid number for volume: 'x'"},
      {"@volume param p x", "invalid number for volume scale: 'x'"},
      {"@pan x", "invalid number for pan: 'x'"},
      {"@pan", "invalid number for pan: ''"},
      {"@root 4 40", "invalid number for root: '4 40'"},
      {"@mute maybe", "invalid bool for mute: 'maybe'"},
      {"@solo 2", "invalid bool for solo: '2'"},
      {"@loop", "loop needs a length"},
      {"@loop x", "invalid number for loop: 'x'"},
      {"@loop 8 skip", "loop skip needs a value"},
      {"@loop 8 skip y", "invalid number for skip: 'y'"},
      {"@loop 8 skip 2 3", "extra tokens after loop skip"},
      {"@loop 8 forever", "unexpected loop token 'forever'"},
      {"@reverb 0.5", "unknown layer directive 'reverb'"},
      {"@Volume 1", "unknown layer directive 'Volume'"},
      {"@effect", "effect needs a type"},
  };
  for (const auto& [line, message] : cases) {
    Layer layer;
    const auto applied = apply_line(layer, line);
    ASSERT_FALSE(applied) << line;
    EXPECT_EQ(applied.error().message(), std::string("line 2: ") + message) << line;
  }
}

TEST(LayerDirectives, ClipLinesGoToTheirLists) {
  Layer layer;
  // add_clip_line returns the kind it added, or nothing on failure.
  EXPECT_EQ(format::add_clip_line(layer, "lead 0 0 1", 1), format::ClipKind::Note);
  EXPECT_EQ(format::add_clip_line(layer, "motif walk 0 bass", 2), format::ClipKind::Motif);
  EXPECT_EQ(format::add_clip_line(layer, "subtrack drums 0", 3), format::ClipKind::Subtrack);
  EXPECT_FALSE(format::add_clip_line(layer, "motif walk 0", 4));
  // The failed motif line added nothing, so each list holds one entry.
  EXPECT_EQ(layer.notes.size(), 1u);
  EXPECT_EQ(layer.motifs.size(), 1u);
  EXPECT_EQ(layer.subtracks.size(), 1u);
}

TEST(NoteCurveLine, ReplacesTheCurveOrFails) {
  Note note;
  note.last_step = {0.0f, 2.0f, CurveKind::ease()};
  // Points are separated by commas, and a point with no curve word takes ease.
  ASSERT_TRUE(format::apply_note_curve(note, "volume 0 1, 0.7 1, 1 0 ease", 1));
  EXPECT_EQ(note.volume_curve, (std::vector<WavePoint>{{0.0f, 1.0f, CurveKind::ease()},
                                                       {0.7f, 1.0f, CurveKind::ease()},
                                                       {1.0f, 0.0f, CurveKind::ease()}}));
  // The note's duration is 2, so x 0.5 is 1 beat in. The result is a step of 4 over span 1, using
  // the linear curve named on its starting point, then a last step of offset 0 over the remaining
  // 1.
  ASSERT_TRUE(format::apply_note_curve(note, "pitch 0 0 linear, 0.5 4", 1));
  EXPECT_EQ(note.trajectory, (std::vector<TrajectoryStep>{{4.0f, 1.0f, CurveKind::linear()}}));
  EXPECT_EQ(note.last_step, (TrajectoryStep{0.0f, 1.0f, CurveKind::ease()}));

  // Each failure must leave the whole note equal to this copy.
  const Note before = note;
  // Points are parsed before the curve name is checked, so "vibrato 0" fails on its point rather
  // than its name.
  const std::pair<const char*, const char*> cases[] = {
      {"pitch", "note curve needs points"},
      {"pitch 0 0, 1 x", "invalid number for envelope y: 'x'"},
      {"vibrato 0 0", "unknown note curve 'vibrato'"},
      {"vibrato 0", "envelope point needs '<x> <y> [curve]'"},
  };
  for (const auto& [line, message] : cases) {
    const auto applied = format::apply_note_curve(note, line, 5);
    ASSERT_FALSE(applied) << line;
    EXPECT_EQ(applied.error().message(), std::string("line 5: ") + message);
    EXPECT_EQ(note, before);
  }
  // Only an exact first word of pitch or volume counts, even with no points after it.
  EXPECT_TRUE(format::is_note_curve_line("pitch 0 0"));
  EXPECT_TRUE(format::is_note_curve_line("volume"));
  EXPECT_FALSE(format::is_note_curve_line("pitches 0 0"));
  EXPECT_FALSE(format::is_note_curve_line(""));
}

}  // namespace
