/*
 * Tests the line formatters for layers and motifs: directive lines, effects, notes with their
 * options and indented curve lines, motif and subtrack placements with their overrides, and whole
 * bodies. Models are built directly or read through section_text, and each result is compared with
 * exact text. The round-trip checks read a body, write it, read it again and require the writing
 * to be stable, as the document tests do.
 */
#include "melodrix/track/serialize/layer.hpp"

#include <gtest/gtest.h>

#include "track/serialize/section_text.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "melodrix/track/format/sounds.hpp"
#include "round_trip.hpp"
#include "scalars/text.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using melodrix::track::multisong::motif::Motif;
using namespace melodrix::song::note;
using namespace melodrix::track::serialize;

using section_text::lines_of;
using section_text::read;
using section_text::written;

// Builds a bare note with its duration held in last_step under an ease curve, the base for the
// cases below.
Note note(std::string sound, float start, float pitch, float duration) {
  Note n;
  n.sound = std::move(sound);
  n.start = start;
  n.pitch = pitch;
  n.last_step = TrajectoryStep{0.0f, duration, CurveKind::ease()};
  return n;
}

// Goes through set_pitch_curve rather than assigning, so the note gets whatever that setter
// derives from the points.
Note with_pitch_curve(Note n, std::vector<WavePoint> points) {
  n.set_pitch_curve(points);
  return n;
}

// Directives join on one line; root 440, pan -0 and an untouched layer all write nothing.
TEST(LayerWriter, DirectiveLines) {
  struct Case {
    void (*set)(Layer&);
    std::string line;
  };
  // A volume binding replaces the plain volume and writes its scale only when it is not 1; a loop
  // skip follows its loop length.
  const Case cases[] = {
      {[](Layer&) {}, ""},
      {[](Layer& l) { l.volume = 0.8f, l.loop_length = 4.0f; }, "@volume 0.8 @loop 4"},
      {[](Layer& l) { l.loop_length = 16.0f, l.loop_skip = 4.0f; }, "@loop 16 skip 4"},
      {[](Layer& l) { l.volume = 0.5f, l.volume_binding = VolumeBinding{"intensity", 1.0f}; },
       "@volume param intensity"},
      {[](Layer& l) { l.volume_binding = VolumeBinding{"boost", 2.0f}; }, "@volume param boost 2"},
      {[](Layer& l) { l.volume = std::numeric_limits<float>::quiet_NaN(); }, "@volume NaN"},
      {[](Layer& l) { l.root = 440.0f, l.pan = -0.0f; }, ""},
      {[](Layer& l) { l.root = 432.0f; }, "@root 432"},
      {[](Layer& l) {
         // With all set they come out in the order pan, mute, solo, tuning, root.
         l.pan = -0.25f, l.mute = true, l.solo = true, l.tuning = "just31", l.root = 415.3f;
       },
       "@pan -0.25 @mute true @solo true @tuning just31 @root 415.3"},
  };
  for (const Case& c : cases) {
    Layer layer;
    c.set(layer);
    EXPECT_EQ(layer_directives(layer), c.line) << c.line;
  }
}

// Each effect is parsed, formatted and parsed again to the same value. Formatting is canonical,
// not a copy: extra words drop, bitcrusher 4.7 writes as 4, delay_sync -1 as 0, and compressor, eq
// and unnamed reverb gain trailing default values.
TEST(LayerWriter, EffectTexts) {
  struct Case {
    std::string read;
    std::string written;
  };
  const Case cases[] = {
      {"lowpass 800", "lowpass 800"},
      {"highpass 120.5", "highpass 120.5"},
      {"lowpass param intensity 2000 200", "lowpass param intensity 2000 200"},
      {"highpass param mood 80 900", "highpass param mood 80 900"},
      {"echo 0.36 0.35 0.3", "echo 0.36 0.35 0.3"},
      {"tremolo 5 0.5 extra", "tremolo 5 0.5"},
      {"bitcrusher 4.7", "bitcrusher 4"},
      {"compressor 0.5 4", "compressor 0.5 4 0.005 0.1"},
      {"eq 3 -2", "eq 3 -2 300 3000"},
      {"delay_sync -1 0.3 0.2", "delay_sync 0 0.3 0.2"},
      {"reverb 0.8 0.5 0.3", "reverb 0.8 0.5 0.3 0.01"},
      {"reverb hall", "reverb hall"},
  };
  for (const Case& c : cases) {
    const auto effect = melodrix::track::format::sounds::parse_effect(c.read, 1);
    ASSERT_TRUE(effect) << c.read;
    EXPECT_EQ(format_effect(*effect), c.written) << c.read;
    const auto again = melodrix::track::format::sounds::parse_effect(c.written, 1);
    ASSERT_TRUE(again) << c.written;
    EXPECT_EQ(*again, *effect) << c.written;
  }
  // Each effect gets its own @effect on the shared directive line, in list order.
  Layer layer;
  layer.effects = {Effect{Effect::Echo{0.36f, 0.35f, 0.3f}}, Effect{Effect::NamedReverb{"hall"}}};
  EXPECT_EQ(layer_directives(layer), "@effect echo 0.36 0.35 0.3 @effect reverb hall");
}

TEST(LayerWriter, NoteLinesAndOptions) {
  struct Case {
    Note note;
    std::string line;
  };
  // one_up is the float just above 1: a volume that close to 1 is not written, while the next
  // float up is written in full as 1.0000002.
  const float one_up = std::nextafter(1.0f, 2.0f);
  Note text = note("voice", 0.0f, 0.0f, 1.0f);
  text.text = "la";
  // The apostrophe flag writes a leading ' inside the quotes even for empty text; empty text
  // without the flag writes nothing.
  text.text_apostrophe = true;
  Note empty_mark = text;
  empty_mark.text.clear();
  Note empty_text = empty_mark;
  empty_text.text_apostrophe = false;
  Note plain_text = text;
  plain_text.text = "hello big world";
  plain_text.text_apostrophe = false;
  Note repeat_once = note("a", 0.0f, 0.0f, 1.0f);
  // A repeat count of 1 is not written.
  repeat_once.pitch_repeat = 1;
  Note repeat = with_pitch_curve(note("a", 0.0f, 0.0f, 2.0f), {{0.0f, 0.0f, CurveKind::ease()},
                                                                {0.5f, 3.0f, CurveKind::linear()},
                                                                {1.0f, 0.0f, CurveKind::ease()}});
  repeat.volume_repeat = 3;
  Note volume_eps = note("a", 0.0f, 0.0f, 1.0f);
  volume_eps.volume = one_up;
  Note volume_over = volume_eps;
  volume_over.volume = std::nextafter(one_up, 2.0f);
  Note ramp = note("a", 0.0f, 0.0f, 1.0f);
  // A two-point volume curve is written as vol-ramp to its end value with the first point's kind;
  // one that stays at 1 writes nothing, and three points need the indented volume line.
  ramp.volume_curve = {{0.0f, 1.0f, CurveKind::ease_out_only()}, {1.0f, 0.2f, CurveKind::linear()}};
  Note flat_ramp = ramp;
  flat_ramp.volume_curve[1].y = 1.0f;
  Note volume_line = ramp;
  volume_line.volume_curve = {{0.0f, 0.0f, CurveKind::linear()}, {0.7f, 1.0f, CurveKind::ease()},
                              {1.0f, 0.0f, CurveKind::ease()}};
  Note arpeggio = note("a", 1.5f, -2.0f, 0.25f);
  arpeggio.arpeggio = {{0.0f, 4.0f, 7.0f}, 12.0f};
  arpeggio.volume = 0.6f;
  // A two-point pitch curve from 0 becomes a glide to its end value, with the first point's kind
  // written unless it is ease; a flat curve at 0 writes nothing, and other shapes get an indented
  // pitch line.
  const Case cases[] = {
      {note("cymbal", 32.0f, 0.0f, 4.0f), "cymbal 32 0 4"},
      {with_pitch_curve(note("a", 0.0f, 0.0f, 1.0f), {{0.0f, 0.0f, CurveKind::linear()}, {1.0f, 2.0f, CurveKind::ease()}}),
       "a 0 0 1 glide 2 linear"},
      {with_pitch_curve(note("a", 2.5f, -3.0f, 0.5f), {{0.0f, 0.0f, CurveKind::ease()}, {1.0f, 7.0f, CurveKind::linear()}}),
       "a 2.5 -3 0.5 glide 7"},
      {with_pitch_curve(note("a", 0.0f, 0.0f, 1.0f), {{0.0f, 0.0f, CurveKind::ease()}, {1.0f, 0.0f, CurveKind::ease()}}),
       "a 0 0 1"},
      {with_pitch_curve(note("a", 0.0f, 0.0f, 2.0f), {{0.0f, 0.0f, CurveKind::ease()},
                                                       {0.5f, 3.0f, CurveKind::linear()},
                                                       {1.0f, 0.0f, CurveKind::ease()}}),
       "a 0 0 2\n  pitch 0 0, 0.5 3 linear, 1 0 linear"},
      // A curve that starts with a jump is no glide.
      {with_pitch_curve(note("a", 0.0f, 0.0f, 4.0f), {{0.0f, 2.0f, CurveKind::ease()}, {1.0f, 2.0f, CurveKind::ease()}}),
       "a 0 0 4\n  pitch 0 2, 1 2 linear"},
      {text, "voice 0 0 1 \"'la\""},
      {empty_mark, "voice 0 0 1 \"'\""},
      {empty_text, "voice 0 0 1"},
      {plain_text, "voice 0 0 1 \"hello big world\""},
      {repeat_once, "a 0 0 1"},
      {repeat, "a 0 0 2 repeat 3\n  pitch 0 0, 0.5 3 linear, 1 0 linear"},
      {volume_eps, "a 0 0 1"},
      {volume_over, "a 0 0 1 volume 1.0000002"},
      {ramp, "a 0 0 1 vol-ramp 0.2 ease-out"},
      {flat_ramp, "a 0 0 1"},
      {volume_line, "a 0 0 1\n  volume 0 0 linear, 0.7 1, 1 0"},
      {arpeggio, "a 1.5 -2 0.25 volume 0.6 arpeggio 0 4 7 rate 12"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_note(c.note), c.line) << c.line;
  // Motif notes carry no sound name, so their line begins with the start.
  EXPECT_EQ(format_motif_note(note("", 32.0f, 0.0f, 4.0f)), "32 0 4");
  EXPECT_EQ(format_motif_note(text), "0 0 1 \"'la\"");
}

// A transpose of 0 is dropped, and the sound and tuning appear only when set.
TEST(LayerWriter, PlacementAndOverrideLines) {
  MotifInstance bounce{"bounce", 0.0f, "bass", -21.0f, std::nullopt, {}, std::nullopt};
  EXPECT_EQ(format_motif_instance(bounce), "motif bounce 0 bass transpose -21");
  bounce.transpose = 0.0f;
  bounce.tuning = "just";
  EXPECT_EQ(format_motif_instance(bounce), "motif bounce 0 bass tuning just");

  SubtrackInstance drums{"drums", 16.0f, "kit", 0.0f, std::nullopt, {}, std::nullopt};
  EXPECT_EQ(format_subtrack_instance(drums), "subtrack drums 16 kit");
  drums.sound.reset();
  drums.transpose = 3.5f;
  drums.tuning = "pelog";
  EXPECT_EQ(format_subtrack_instance(drums), "subtrack drums 16 transpose 3.5 tuning pelog");

  NoteOverride skip;
  skip.index = 1;
  skip.skip = true;
  EXPECT_EQ(format_note_override(skip), "note 1 skip");
  NoteOverride change;
  change.index = 3;
  change.pitch = 2.0f;
  change.volume = 0.5f;
  EXPECT_EQ(format_note_override(change), "note 3 pitch 2 volume 0.5");
  // Override fields come out in the order skip, pitch, start, duration, glide, volume, text,
  // pitch-curve, and the largest index is written in full.
  NoteOverride all;
  all.index = 18446744073709551615u;
  all.skip = true;
  all.pitch = -1.0f;
  all.start = 0.25f;
  all.duration = 4.0f;
  all.glide = 0.0f;
  all.volume = 1.5f;
  all.text = "hey there";
  all.pitch_curve = std::vector<WavePoint>{{0.0f, 0.0f, CurveKind::ease()}, {1.0f, 5.0f, CurveKind::linear()}};
  EXPECT_EQ(format_note_override(all),
            "note 18446744073709551615 skip pitch -1 start 0.25 duration 4 glide 0 volume 1.5 text \"hey there\" "
            "pitch-curve 0 0, 1 5 linear");
}

TEST(LayerWriter, LayerAndMotifBodies) {
  Layer layer;
  layer.volume = 0.8f;
  // Notes are sorted by start, the two at 4 keeping their given order, and come before motifs and
  // subtracks; each placement's overrides and trim follow it, indented two spaces.
  layer.notes = {note("a", 4.0f, 1.0f, 1.0f), note("b", 0.0f, 2.0f, 1.0f), note("c", 4.0f, 3.0f, 1.0f)};
  MotifInstance walk{"walk", 8.0f, "bass", 0.0f, std::nullopt, {}, Trim{2, 4}};
  NoteOverride skip;
  skip.index = 1;
  skip.skip = true;
  walk.overrides.push_back(skip);
  layer.motifs.push_back(walk);
  SubtrackInstance drums{"drums", 16.0f, std::nullopt, 0.0f, std::nullopt, {skip}, std::nullopt};
  layer.subtracks.push_back(drums);
  EXPECT_EQ(written(layer),
            "@volume 0.8\n"
            "b 0 2 1\n"
            "a 4 1 1\n"
            "c 4 3 1\n"
            "motif walk 8 bass\n"
            "  note 1 skip\n"
            "  trim 2 4\n"
            "subtrack drums 16\n"
            "  note 1 skip\n");
  // An empty layer writes nothing at all.
  EXPECT_EQ(written(Layer{}), "");

  Motif motif;
  motif.notes = {note("", 2.0f, 0.0f, 1.0f), note("", 0.0f, 4.0f, 1.0f)};
  // Motif notes are not sorted: they keep their given order.
  EXPECT_EQ(written(motif), "2 0 1\n0 4 1\n");
}

// The same round trip as for documents, for one body type read and written on its own.
template <class T>
void expect_round_trip(std::string_view body) {
  const T first = read<T>(body);
  const std::string text = written(first);
  const T second = read<T>(text);
  EXPECT_TRUE(round_trip::same(round_trip::expected_after_writing(first), second)) << body << "\n--\n" << text;
  EXPECT_EQ(written(second), text) << body;
}

// The bodies mix canonical and odd input: yes and on for booleans, negative zeros, a nan duration,
// empty quoted text, bitcrusher 99 and effects with trailing values left out.
TEST(LayerWriter, BodiesRoundTrip) {
  for (const std::string_view body : {
           "@volume 0.8 @pan -0.3 @mute yes @loop 8 skip 2 @tuning just31 @root 432\n"
           "@effect lowpass param intensity 2000 200\n@effect eq 3 -2\n@effect reverb hall\n"
           "@effect compressor 1.5 0.5\n@effect bitcrusher 99\n@effect delay_sync 2 0.3 0.2\n",
           "@volume 0.5\n@volume param boost 2\n@solo on",
           "lead 4 0 1\nlead 0 7 0.5 glide 5 ease-in \"'la la\" volume 0.8 vol-ramp 0 ease repeat 3\n"
           "  volume 0 1, 0.7 1, 1 0 ease\nbass 0 -12 2 arpeggio 0 4 7 rate 12\n  pitch 0 0, 0.25 2, 1 -1 linear\n"
           "pad -0 0 4 \"\"\nz 1 -0 -0\nw 2 0 nan\n",
           "motif walk 4 bass transpose -12 tuning just\n  note 2 pitch 7 volume 0.5\n  note 0 text \"'hey there\"\n"
           "  note 1 skip duration 2 glide -0 pitch-curve 0 0, 1 5 linear\n  trim 2 4\n"
           "subtrack drums 8 kit transpose 3\nsubtrack fills 16\n  trim 0 1\nkick 0 0 1\n",
           "a 0 0 3 glide 2\n  pitch 0 2, 1 2\nb 1 0 1 vol-ramp 1\nc 2 0 1 glide 0\n  volume 0 1, 1 1 linear\n",
       }) {
    expect_round_trip<Layer>(body);
  }
  for (const std::string_view body : {"2 0 1\n0 4 1 glide 3\n  volume 0 1, 0.5 0.2, 1 0\n0 7 1 \"x\" repeat 2",
                                      "0 0 1\n  pitch 0 0, 0.5 0, 1 4 ease-out\n"}) {
    expect_round_trip<Motif>(body);
  }
}

}  // namespace
