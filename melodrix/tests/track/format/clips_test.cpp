/*
 * Tests the clip-line parsers. A track line becomes a Note, MotifInstance or SubtrackInstance
 * alternative; a motif note has no sound; and note and trim override lines edit a placement. Each
 * error message is prefixed with "line N: " using the number passed in. The tests pin down
 * defaults, the last-wins rule for repeated options, and which words end an option's value. Failed
 * override lines must leave both the override list and the trim as they were.
 */
#include "melodrix/track/format/clips.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using namespace melodrix::song::note;
namespace clips = melodrix::track::format::clips;

// The curve kinds expected as defaults and as explicit curve words.
constexpr CurveKind EASE = CurveKind::ease();
constexpr CurveKind LINEAR = CurveKind::linear();

// Records a test failure and returns a default Note when the line fails or parses to a non-note
// alternative, so callers can keep comparing.
Note note_of(const std::string& line) {
  auto parsed = clips::parse_track_line(line, 1);
  EXPECT_TRUE(parsed) << line << ": " << (parsed ? "" : parsed.error().message());
  if (!parsed || !std::holds_alternative<Note>(*parsed)) return Note{};
  return std::get<Note>(*parsed);
}

TEST(NoteLine, PlainNoteHasEveryDefault) {
  const Note note = note_of("lead 0 0 1");
  Note expected;
  expected.sound = "lead";
  // Only sound and last_step are set in the expected note, so the duration of 1 is held as
  // last_step's span, with a glide offset of 0 and the ease curve.
  expected.last_step = {0.0f, 1.0f, EASE};
  EXPECT_EQ(note, expected);
  EXPECT_TRUE(note.pitch_curve().empty());
  EXPECT_EQ(note.duration(), 1.0f);
  // Names with a trailing dot, a bare suffix word, or a non-audio last suffix are plain sound
  // names. Compare the audio suffixes rejected in ErrorsNameTheLine.
  for (const char* name : {"kick.wave", "kick.", "wav", "flac.txt"}) {
    EXPECT_EQ(note_of(std::string(name) + " 0 0 1").sound, name);
  }
}

TEST(NoteLine, Options) {
  Note note = note_of("lead 2.5 -3 0.5 glide 7 linear volume 0.6");
  EXPECT_EQ(note.start, 2.5f);
  EXPECT_EQ(note.pitch, -3.0f);
  EXPECT_TRUE(note.trajectory.empty());
  // For "glide 7 linear", the glide offset is 7 and the span is the note's duration of 0.5, with
  // the named curve.
  EXPECT_EQ(note.last_step, (TrajectoryStep{7.0f, 0.5f, LINEAR}));
  EXPECT_EQ(note.volume, 0.6f);

  // A word after the glide offset that is no curve word is the next option.
  note = note_of("lead 0 0 1 glide 7 volume 0.5");
  // With no curve word, the glide takes the ease default.
  EXPECT_EQ(note.last_step, (TrajectoryStep{7.0f, 1.0f, EASE}));
  EXPECT_EQ(note.volume, 0.5f);

  // A later glide replaces an earlier one. A glide offset of 0, or -0, leaves no pitch curve.
  EXPECT_TRUE(note_of("lead 0 0 1 glide 5 glide 0").pitch_curve().empty());
  EXPECT_TRUE(note_of("lead 0 0 1 glide -0 ease-in").pitch_curve().empty());
  // A vol-ramp becomes two points running from 1 at the start to the target at the end. The named
  // curve shapes the first point, and a ramp to 1 yields no curve.
  EXPECT_EQ(note_of("lead 0 0 1 vol-ramp 0.5 ease-in").volume_curve,
            (std::vector<WavePoint>{{0.0f, 1.0f, CurveKind::ease_in_only()}, {1.0f, 0.5f, LINEAR}}));
  EXPECT_TRUE(note_of("lead 0 0 1 vol-ramp 0.5 vol-ramp 1").volume_curve.empty());

  // Offsets are read until the word rate, and options after the rate are parsed again.
  note = note_of("lead 0 0 1 arpeggio 0 4 7 rate 12 volume 0.5");
  EXPECT_EQ(note.arpeggio.offsets, (std::vector<float>{0.0f, 4.0f, 7.0f}));
  EXPECT_EQ(note.arpeggio.rate, 12.0f);
  EXPECT_EQ(note.volume, 0.5f);

  // Runs of spaces inside the quotes collapse to one. A leading apostrophe is dropped and recorded
  // in text_apostrophe.
  note = note_of("lead 0 0 1 \"hello   big world\"");
  EXPECT_EQ(note.text, "hello big world");
  EXPECT_FALSE(note.text_apostrophe);
  note = note_of("lead 0 0 1 \"'la la\"");
  EXPECT_EQ(note.text, "la la");
  EXPECT_TRUE(note.text_apostrophe);

  // Repeat sets both the pitch and volume counts and allows a leading plus. 4294967295 is the
  // largest 32-bit unsigned value; one more is rejected below.
  for (const auto& [token, count] : {std::pair{"0", 0u}, {"+3", 3u}, {"4294967295", 4294967295u}}) {
    note = note_of(std::string("lead 0 0 1 repeat ") + token);
    EXPECT_EQ(note.pitch_repeat, count) << token;
    EXPECT_EQ(note.volume_repeat, count) << token;
  }
  // Negative and zero durations are not checked.
  EXPECT_EQ(note_of("lead 0 0 -2").duration(), -2.0f);
}

TEST(NoteLine, ErrorsNameTheLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  // Audio suffixes are matched without regard to case and on the last dot only, as in a.b.OGG. The
  // check fires even when start, pitch and duration are missing, so it comes before the numeric
  // fields. Required fields report the first one absent, and a curve word outside a glide is an
  // unexpected token.
  const Case cases[] = {
      {"", "empty track line"},
      {"kick.wav 0 0 1",
       "audio clips were replaced by sampler sounds: define '<name>: sample \"kick.wav\"' under '# Sounds' and place "
       "it as a note"},
      {"kick.WAV", "audio clips were replaced by sampler sounds: define '<name>: sample \"kick.WAV\"' under '# Sounds' "
                   "and place it as a note"},
      {"a.b.OGG 0 0 1", "audio clips were replaced by sampler sounds: define '<name>: sample \"a.b.OGG\"' under '# "
                        "Sounds' and place it as a note"},
      {"x.Mp3", "audio clips were replaced by sampler sounds: define '<name>: sample \"x.Mp3\"' under '# Sounds' and "
                "place it as a note"},
      {"y.flac", "audio clips were replaced by sampler sounds: define '<name>: sample \"y.flac\"' under '# Sounds' "
                 "and place it as a note"},
      {"lead", "note needs start"},
      {"lead 0", "note needs pitch"},
      {"lead 0 0", "note needs duration"},
      {"lead x 0 1", "invalid number for start: 'x'"},
      {"lead 0 0x 1", "invalid number for pitch: '0x'"},
      {"lead 0 0 one", "invalid number for duration: 'one'"},
      {"lead 0 0 1 glide", "glide needs an offset"},
      {"lead 0 0 1 glide up", "invalid number for glide: 'up'"},
      {"lead 0 0 1 volume", "volume needs a value"},
      {"lead 0 0 1 vol-ramp", "vol-ramp needs a target factor"},
      {"lead 0 0 1 vol-ramp x", "invalid number for vol-ramp: 'x'"},
      {"lead 0 0 1 arpeggio", "arpeggio needs an offset"},
      {"lead 0 0 1 arpeggio rate 12", "invalid number for arpeggio offset: 'rate'"},
      {"lead 0 0 1 arpeggio 0 4 volume 1 rate 8", "invalid number for arpeggio offset: 'volume'"},
      {"lead 0 0 1 arpeggio 0 rate -2", "arpeggio needs 'rate <steps per second>'"},
      {"lead 0 0 1 arpeggio 0 4", "arpeggio needs 'rate <steps per second>'"},
      {"lead 0 0 1 arpeggio 0 rate", "arpeggio rate needs a value"},
      {"lead 0 0 1 repeat", "repeat needs a count"},
      {"lead 0 0 1 repeat -1", "invalid repeat count '-1'"},
      {"lead 0 0 1 repeat 4294967296", "invalid repeat count '4294967296'"},
      {"lead 0 0 1 repeat 2.0", "invalid repeat count '2.0'"},
      {"lead 0 0 1 \"open", "unterminated note text (missing '\"')"},
      {"lead 0 0 1 loud", "unexpected note token 'loud'"},
      {"lead 0 0 1 linear", "unexpected note token 'linear'"},
  };
  for (const Case& c : cases) {
    const auto parsed = clips::parse_track_line(c.line, 3);
    ASSERT_FALSE(parsed) << c.line;
    EXPECT_EQ(parsed.error().message(), "line 3: " + c.message) << c.line;
  }
}

TEST(MotifNoteLine, HasNoSound) {
  // A motif note starts with its start time, so a leading sound name fails as a number.
  const auto note = clips::parse_motif_note("0 -5 0.5 volume 0.8", 1);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->sound, "");
  EXPECT_EQ(note->pitch, -5.0f);
  EXPECT_EQ(note->volume, 0.8f);
  // Missing-field messages say "motif note" instead of "note".
  const std::pair<const char*, const char*> failures[] = {
      {"lead 0 0 1", "line 2: invalid number for start: 'lead'"},
      {"", "line 2: motif note needs start"},
      {"0", "line 2: motif note needs pitch"},
      {"0 0", "line 2: motif note needs duration"},
      {"0 0 1 glide", "line 2: glide needs an offset"},
  };
  for (const auto& [line, message] : failures) {
    const auto failed = clips::parse_motif_note(line, 2);
    ASSERT_FALSE(failed) << line;
    EXPECT_EQ(failed.error().message(), message);
  }
}

TEST(PlacementLine, MotifAndSubtrackForms) {
  auto parsed = clips::parse_track_line("motif walk 4 bass", 1);
  ASSERT_TRUE(parsed);
  // A bare motif placement has transpose 0, no tuning, and no overrides or trim.
  EXPECT_EQ(std::get<MotifInstance>(*parsed), (MotifInstance{"walk", 4.0f, "bass", 0.0f, std::nullopt, {}, {}}));
  // The later transpose, 2, replaces -12.
  parsed = clips::parse_track_line("motif walk 4 bass transpose -12 tuning just transpose 2", 1);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::get<MotifInstance>(*parsed).transpose, 2.0f);
  EXPECT_EQ(std::get<MotifInstance>(*parsed).tuning, "just");

  parsed = clips::parse_track_line("subtrack drums 8", 1);
  ASSERT_TRUE(parsed);
  // SubtrackInstance puts its optional sound third, before transpose, unlike MotifInstance.
  EXPECT_EQ(std::get<SubtrackInstance>(*parsed), (SubtrackInstance{"drums", 8.0f, std::nullopt, 0.0f, {}, {}, {}}));
  parsed = clips::parse_track_line("subtrack drums 8 kit transpose 3", 1);
  ASSERT_TRUE(parsed);
  // A sound word is taken only directly after the start.
  EXPECT_EQ(std::get<SubtrackInstance>(*parsed), (SubtrackInstance{"drums", 8.0f, "kit", 3.0f, {}, {}, {}}));
  // Tuning directly after the start is an option, not a sound.
  parsed = clips::parse_track_line("subtrack drums 8 tuning just", 1);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::get<SubtrackInstance>(*parsed).sound, std::nullopt);
  EXPECT_EQ(std::get<SubtrackInstance>(*parsed).tuning, "just");

  // A bare word after an option, or a second bare word, is rejected as an unexpected token.
  const std::pair<const char*, const char*> failures[] = {
      {"motif", "motif needs a name"},
      {"motif walk", "motif needs start"},
      {"motif walk 4", "motif needs a sound"},
      {"motif walk x bass", "invalid number for start: 'x'"},
      {"motif walk 4 bass louder", "unexpected motif token 'louder'"},
      {"motif walk 4 bass transpose", "transpose needs a value"},
      {"motif walk 4 bass transpose up", "invalid number for transpose: 'up'"},
      {"motif walk 4 bass tuning", "tuning needs a name"},
      {"subtrack", "subtrack needs a name"},
      {"subtrack drums", "subtrack needs start"},
      {"subtrack drums 8 transpose 3 kit", "unexpected subtrack token 'kit'"},
      {"subtrack drums 8 kit snare", "unexpected subtrack token 'snare'"},
  };
  for (const auto& [line, message] : failures) {
    const auto failed = clips::parse_track_line(line, 4);
    ASSERT_FALSE(failed) << line;
    EXPECT_EQ(failed.error().message(), std::string("line 4: ") + message);
  }
}

TEST(PlacementOverride, NoteAndTrimLines) {
  MotifInstance instance{"walk", 0.0f, "bass", 0.0f, {}, {}, {}};
  // Applies one override line to the instance and fails the test if it is refused.
  const auto apply = [&](const char* line) {
    const auto applied = clips::apply_motif_override(instance, line, 1);
    EXPECT_TRUE(applied) << line << ": " << (applied ? "" : applied.error().message());
  };
  apply("note 2 pitch 7 volume 0.5");
  apply("note 1 skip");
  apply("note 0 text \"'hey there\"");
  // "+0" is a valid index. Pitch-curve points are separated by commas, and a point with no curve
  // word takes ease.
  apply("note +0 pitch-curve 0 0, 1 5 linear");
  // Several fields may share one line. A repeated field keeps its last value, 6.
  apply("note 3 duration 4 glide 2 start 1 pitch 1 pitch 6");
  apply("trim 2 4");
  // Each note line appends its own override in order, even for a reused index; the trim line sets
  // the trim instead.
  ASSERT_EQ(instance.overrides.size(), 5u);
  NoteOverride first;
  first.index = 2;
  first.pitch = 7.0f;
  first.volume = 0.5f;
  EXPECT_EQ(instance.overrides[0], first);
  EXPECT_EQ(instance.overrides[1].index, 1u);
  EXPECT_TRUE(instance.overrides[1].skip);
  EXPECT_EQ(instance.overrides[2].text, "hey there");
  EXPECT_EQ(instance.overrides[3].pitch_curve, (std::vector<WavePoint>{{0.0f, 0.0f, EASE}, {1.0f, 5.0f, LINEAR}}));
  EXPECT_EQ(instance.overrides[4].pitch, 6.0f);
  EXPECT_EQ(instance.overrides[4].duration, 4.0f);
  EXPECT_EQ(instance.overrides[4].glide, 2.0f);
  EXPECT_EQ(instance.overrides[4].start, 1.0f);
  EXPECT_EQ(instance.trim, (Trim{2, 4}));

  SubtrackInstance subtrack{"drums", 0.0f, {}, 0.0f, {}, {}, {}};
  // A trim count may reach the largest 64-bit unsigned value, 18446744073709551615.
  ASSERT_TRUE(clips::apply_subtrack_override(subtrack, "trim 0 18446744073709551615", 1));
  EXPECT_EQ(subtrack.trim, (Trim{0, 18446744073709551615u}));
}

TEST(PlacementOverride, FailuresChangeNothing) {
  struct Case {
    std::string line;
    std::string message;
  };
  // A negative, fractional, signed-only or overflowing index is rejected. For "note 0 loud x" the
  // value is read before the field name is checked, so the number error wins. A skip flag takes no
  // value, so the following volume lacks one.
  const Case cases[] = {
      {"", "empty placement override"},
      {"bend 0 2", "placement override must be 'note' or 'trim', got 'bend'"},
      {"note", "note override needs an index"},
      {"note x", "invalid index for note index: 'x'"},
      {"note -1 skip", "invalid index for note index: '-1'"},
      {"note 18446744073709551616", "invalid index for note index: '18446744073709551616'"},
      {"trim 2", "trim needs <from> <count>"},
      {"trim 2 4 6", "trim takes only <from> <count>"},
      {"trim + 4", "invalid index for trim from: '+'"},
      {"trim 2 4.5", "invalid index for trim count: '4.5'"},
      {"note 0 text hey", "override text must be quoted"},
      {"note 0 text \"hey", "unterminated note text (missing '\"')"},
      {"note 0 loud 3", "unknown override field 'loud'"},
      {"note 0 loud x", "invalid number for loud: 'x'"},
      {"note 0 pitch", "override 'pitch' needs a value"},
      {"note 0 skip volume", "override 'volume' needs a value"},
      {"note 0 pitch-curve", "envelope point needs '<x> <y> [curve]'"},
      {"note 0 pitch-curve 0 0, 1 y", "invalid number for envelope y: 'y'"},
  };
  for (const Case& c : cases) {
    std::vector<NoteOverride> overrides;
    std::optional<Trim> trim = Trim{1, 1};
    // The list starts empty and the trim holds {1, 1}, so any partial change would show after a
    // failure.
    const auto applied = clips::apply_placement_override(overrides, trim, c.line, 6);
    ASSERT_FALSE(applied) << c.line;
    EXPECT_EQ(applied.error().message(), "line 6: " + c.message) << c.line;
    EXPECT_TRUE(overrides.empty()) << c.line;
    EXPECT_EQ(trim, (Trim{1, 1})) << c.line;
  }
}

}  // namespace
