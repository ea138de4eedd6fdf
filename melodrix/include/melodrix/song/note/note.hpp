#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "melodrix/song/arpeggio.hpp"
#include "melodrix/song/wave_point.hpp"

// The note record every part of the engine shares, with its pitch trajectory
// and the conversions between the trajectory and curve points.
namespace melodrix::song::note {

// One segment of a pitch trajectory: the pitch change in steps reached at its
// end, its length in beats, and how it moves.
struct TrajectoryStep {
  float delta = 0.0f;
  float beats = 0.0f;
  CurveKind curve;

  bool operator==(const TrajectoryStep&) const = default;
};

// A trajectory: the steps before the last one, then the last. The steps are
// timed in beats, not as fractions of the note.
struct Trajectory {
  std::vector<TrajectoryStep> steps;
  TrajectoryStep last;

  bool operator==(const Trajectory&) const = default;
};

// Curve points (x a fraction of `length` beats, y a pitch offset) as a
// trajectory. Points are taken in the given order, unsorted; a first point
// off 0 becomes an instant jump and a hold, and a hold fills up to the end.
Trajectory trajectory_from_curve(const std::vector<WavePoint>& points, float length);

struct NoteOverride;

struct Note {
  std::string sound;  // empty in a motif until a placement gives one
  float start = 0.0f;  // beats from the start of the layer or motif
  float pitch = 0.0f;  // steps of the tuning in force
  std::vector<TrajectoryStep> trajectory;  // the steps before the last
  TrajectoryStep last_step;  // a plain note: (0, its duration, ease)
  float volume = 1.0f;
  std::vector<WavePoint> volume_curve;  // x over the note 0..1; empty: constant 1
  std::string text;
  bool text_apostrophe = false;  // the quoted text began with an apostrophe
  Arpeggio arpeggio;
  std::uint32_t pitch_repeat = 0;  // 0 and 1 both mean once
  std::uint32_t volume_repeat = 0;

  // The whole length in beats: the last step's plus every other step's.
  float duration() const;
  // The trajectory as points, x a fraction of the whole length; none for a
  // note without pitch movement. A curve that starts with a jump starts at
  // the jumped-to value.
  std::vector<WavePoint> pitch_curve() const;
  // Replaces the trajectory by the points over the current whole length.
  void set_pitch_curve(const std::vector<WavePoint>& points);
  // The note as a placement's override makes it (a plain copy without one).
  Note apply_override(const NoteOverride* change) const;

  bool operator==(const Note&) const = default;
};

// Changes a placement makes to one note of the list it places, counted from
// 0. Unset fields leave the note's own value.
struct NoteOverride {
  std::uint64_t index = 0;
  bool skip = false;
  std::optional<float> pitch;
  std::optional<float> start;
  std::optional<float> duration;  // the whole length
  std::optional<float> glide;     // a glide of this many steps over the note
  std::optional<float> volume;
  std::optional<std::string> text;
  std::optional<std::vector<WavePoint>> pitch_curve;

  bool operator==(const NoteOverride&) const = default;
};

}  // namespace melodrix::song::note
