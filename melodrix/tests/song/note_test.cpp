#include "melodrix/song/note/note.hpp"

#include <gtest/gtest.h>

#include <vector>


namespace {

using melodrix::song::CurveKind;
using melodrix::song::WavePoint;
using namespace melodrix::song::note;

constexpr CurveKind EASE = CurveKind::ease();
constexpr CurveKind LINEAR = CurveKind::linear();

// The curve of a glide of `amount` steps.
std::vector<WavePoint> glide_curve(float amount) { return {{0.0f, 0.0f, EASE}, {1.0f, amount, LINEAR}}; }

Note plain(float duration) {
  Note note;
  note.last_step = {0.0f, duration, EASE};
  return note;
}

TEST(NoteTrajectory, FromCurvePoints) {
  struct Case {
    std::vector<WavePoint> points;
    float length;
    Trajectory expected;
  };
  const Case cases[] = {
      {{}, 3.0f, {{}, {0.0f, 3.0f, EASE}}},
      // A first point off zero is a jump; a flat curve after it holds.
      {{{0.0f, 2.0f, EASE}, {1.0f, 2.0f, EASE}}, 4.0f, {{{2.0f, 0.0f, LINEAR}}, {0.0f, 4.0f, EASE}}},
      // A first point later than 0 holds until it.
      {{{0.5f, 0.0f, EASE}, {1.0f, 3.0f, LINEAR}}, 2.0f, {{{0.0f, 1.0f, EASE}}, {3.0f, 1.0f, EASE}}},
      // A glide: one step carrying the first point's curve.
      {{{0.0f, 0.0f, LINEAR}, {1.0f, 7.0f, LINEAR}}, 0.5f, {{}, {7.0f, 0.5f, LINEAR}}},
      // The last point short of the end: a hold fills up.
      {{{0.0f, 0.0f, EASE}, {0.5f, 2.0f, LINEAR}}, 2.0f, {{{2.0f, 1.0f, EASE}}, {0.0f, 1.0f, EASE}}},
      // One point at 0 of value 0 pushes nothing but the hold.
      {{{0.0f, 0.0f, EASE}}, 2.0f, {{}, {0.0f, 2.0f, EASE}}},
      // Beyond 1 lengthens the note; nothing sorts the points.
      {{{0.0f, 0.0f, EASE}, {2.0f, 1.0f, LINEAR}, {1.0f, 0.0f, EASE}}, 1.0f,
       {{{1.0f, 2.0f, EASE}}, {-1.0f, -1.0f, LINEAR}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trajectory_from_curve(c.points, c.length), c.expected) << c.points.size() << " points over " << c.length;
  }
}

TEST(NoteTrajectory, PitchCurveReadsBackAndDurationSumsSteps) {
  Note note = plain(4.0f);
  EXPECT_TRUE(note.pitch_curve().empty());
  EXPECT_EQ(note.duration(), 4.0f);

  note.set_pitch_curve({{0.0f, 2.0f, EASE}, {1.0f, 2.0f, EASE}});
  EXPECT_EQ(note.duration(), 4.0f);
  EXPECT_EQ(note.pitch_curve(), (std::vector<WavePoint>{{0.0f, 2.0f, EASE}, {1.0f, 2.0f, LINEAR}}));

  note = plain(2.0f);
  note.set_pitch_curve({{0.5f, 0.0f, EASE}, {1.0f, 3.0f, LINEAR}});
  EXPECT_EQ(note.pitch_curve(),
            (std::vector<WavePoint>{{0.0f, 0.0f, EASE}, {0.5f, 0.0f, EASE}, {1.0f, 3.0f, LINEAR}}));

  note = plain(1.0f);
  note.set_pitch_curve(glide_curve(3.0f));
  EXPECT_EQ(note.pitch_curve(), (std::vector<WavePoint>{{0.0f, 0.0f, EASE}, {1.0f, 3.0f, LINEAR}}));

  // A zero-length note puts every point at 0 (and drops the first).
  note = plain(0.0f);
  note.set_pitch_curve(glide_curve(3.0f));
  EXPECT_EQ(note.pitch_curve(), (std::vector<WavePoint>{{0.0f, 3.0f, LINEAR}}));

  // Curve kinds alone are no movement.
  note = plain(1.0f);
  note.last_step.curve = LINEAR;
  EXPECT_TRUE(note.pitch_curve().empty());
}

TEST(NoteOverride, ReshapesOrReplacesTheNote) {
  Note glide = plain(1.0f);
  glide.sound = "lead";
  glide.text = "la";
  glide.set_pitch_curve(glide_curve(5.0f));

  EXPECT_EQ(glide.apply_override(nullptr), glide);

  NoteOverride longer;
  longer.duration = 4.0f;
  Note made = glide.apply_override(&longer);
  EXPECT_EQ(made.duration(), 4.0f);
  EXPECT_TRUE(made.trajectory.empty());
  EXPECT_EQ(made.last_step, (TrajectoryStep{5.0f, 4.0f, EASE}));

  NoteOverride flat;
  flat.glide = 0.0f;
  made = glide.apply_override(&flat);
  EXPECT_EQ(made.last_step, (TrajectoryStep{0.0f, 1.0f, EASE}));
  EXPECT_TRUE(made.pitch_curve().empty());

  NoteOverride bend;
  bend.glide = -2.0f;
  bend.duration = 2.0f;
  EXPECT_EQ(glide.apply_override(&bend).last_step, (TrajectoryStep{-2.0f, 2.0f, EASE}));

  // A curve wins over a glide; the other fields come from where they are set.
  NoteOverride all;
  all.pitch_curve = std::vector<WavePoint>{{0.0f, 0.0f, LINEAR}, {1.0f, 1.0f, LINEAR}};
  all.glide = 9.0f;
  all.pitch = 3.0f;
  all.start = 8.0f;
  all.volume = 0.5f;
  all.text = "lo";
  made = glide.apply_override(&all);
  EXPECT_EQ(made.last_step, (TrajectoryStep{1.0f, 1.0f, LINEAR}));
  EXPECT_EQ(made.pitch, 3.0f);
  EXPECT_EQ(made.start, 8.0f);
  EXPECT_EQ(made.volume, 0.5f);
  EXPECT_EQ(made.text, "lo");
  EXPECT_EQ(made.sound, "lead");

  // Fields the override does not touch keep the note's steps as they were.
  NoteOverride louder;
  louder.volume = 2.0f;
  made = glide.apply_override(&louder);
  EXPECT_EQ(made.trajectory, glide.trajectory);
  EXPECT_EQ(made.last_step, glide.last_step);
}

}  // namespace
