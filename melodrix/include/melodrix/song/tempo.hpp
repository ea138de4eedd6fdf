#pragma once

// Beats to seconds and back for a constant tempo or a linear ramp.
namespace melodrix::song {

// The tempo in beats per second grows linearly with the beat x:
// b(x) = bpm/60 * (1 + (ratio - 1) * x / length). With |ratio - 1| below
// 0.0001 it counts as constant. Nothing is rejected: callers that render
// keep bpm >= 1, ratio >= 0.001 and length >= 1.1920929e-7.
struct Tempo {
  float bpm = 120.0f;    // start tempo, beats per minute
  float ratio = 1.0f;    // end tempo / start tempo
  float length = 1.0f;   // beats over which the tempo ramps

  // Seconds from beat 0 to the beat (negative before it).
  float seconds_at(float beat) const;
  // Seconds from `start` to `start + beats`.
  float span_seconds(float start, float beats) const;
  // The beat reached after that many seconds: the inverse of seconds_at.
  float beat_at(float seconds) const;
};

}  // namespace melodrix::song
