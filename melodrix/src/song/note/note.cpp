/*
 * Converts between a note's pitch curve, points whose x is a fraction of the note and whose y is a
 * pitch offset, and its trajectory, steps that each move the pitch by delta over some beats, with
 * the final step held apart in last_step. duration sums those beats, and apply_override builds a
 * changed copy of a note.
 */
#include "melodrix/song/note/note.hpp"

namespace melodrix::song::note {

Trajectory trajectory_from_curve(const std::vector<WavePoint>& points, float length) {
  if (points.empty()) return Trajectory{{}, TrajectoryStep{0.0f, length, CurveKind::ease()}};
  std::vector<TrajectoryStep> steps;
  const WavePoint& first = points.front();
  const float first_time = first.x * length;
  // A first point away from zero becomes an instant jump of zero beats, then a flat hold until the
  // first point's time.
  if (first.y != 0.0f) steps.push_back({first.y, 0.0f, CurveKind::linear()});
  if (first_time > 0.0f) steps.push_back({0.0f, first_time, CurveKind::ease()});
  for (std::size_t i = 1; i < points.size(); ++i) {
    const WavePoint& before = points[i - 1];
    const WavePoint& point = points[i];
    steps.push_back({point.y - before.y, point.x * length - before.x * length, before.curve});
  }
  const float end = points.back().x * length;
  // A flat tail fills up to the length and keeps steps from being empty; for points (0, 0, ease)
  // and (1, 2, linear) over 4 beats the loop alone makes the one step {2, 4, ease}, which becomes
  // last.
  if (end < length || steps.empty()) steps.push_back({0.0f, length - end, CurveKind::ease()});
  const TrajectoryStep last = steps.back();
  steps.pop_back();
  return Trajectory{std::move(steps), last};
}

float Note::duration() const {
  float total = last_step.beats;
  for (const TrajectoryStep& step : trajectory) total += step.beats;
  return total;
}

std::vector<WavePoint> Note::pitch_curve() const {
  if (trajectory.empty() && last_step.delta == 0.0f) return {};
  const float length = duration();
  const auto fraction = [&](float time) { return length > 0.0f ? time / length : 0.0f; };
  std::vector<WavePoint> points;
  points.reserve(trajectory.size() + 2);
  float value = 0.0f;
  float time = 0.0f;
  const auto walk = [&](const TrajectoryStep& step) {
    points.push_back(WavePoint{fraction(time), value, step.curve});
    value += step.delta;
    time += step.beats;
  };
  for (const TrajectoryStep& step : trajectory) walk(step);
  walk(last_step);
  points.push_back(WavePoint{fraction(time), value, CurveKind::linear()});
  // A zero-beat jump at the start puts two points at x 0; the first, at value 0, is dropped so the
  // curve begins at the jumped value.
  if (points.size() >= 2 && points[1].x == 0.0f) points.erase(points.begin());
  return points;
}

void Note::set_pitch_curve(const std::vector<WavePoint>& points) {
  Trajectory made = trajectory_from_curve(points, duration());
  trajectory = std::move(made.steps);
  last_step = made.last;
}

Note Note::apply_override(const NoteOverride* change) const {
  Note note = *this;
  if (change == nullptr) return note;
  const float length = change->duration ? *change->duration : duration();
  std::optional<Trajectory> movement;
  // An explicit curve wins over glide; a zero glide flattens the pitch, and a duration alone
  // stretches the note's existing curve, read from this unchanged note, to the new length.
  if (change->pitch_curve) {
    movement = trajectory_from_curve(*change->pitch_curve, length);
  } else if (change->glide && *change->glide != 0.0f) {
    movement = trajectory_from_curve(
        {WavePoint{0.0f, 0.0f, CurveKind::ease()}, WavePoint{1.0f, *change->glide, CurveKind::linear()}}, length);
  } else if (change->glide) {
    movement = trajectory_from_curve({}, length);
  } else if (change->duration) {
    movement = trajectory_from_curve(pitch_curve(), length);
  }
  if (movement) {
    note.trajectory = std::move(movement->steps);
    note.last_step = movement->last;
  }
  if (change->pitch) note.pitch = *change->pitch;
  if (change->start) note.start = *change->start;
  if (change->volume) note.volume = *change->volume;
  if (change->text) note.text = *change->text;
  return note;
}

}  // namespace melodrix::song::note
