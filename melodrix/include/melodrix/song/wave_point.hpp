#pragma once

// Curve kinds and the points of curves and custom waves.
namespace melodrix::song {

// The shape of a segment, held as two flags:
//   linear   (off, off)  x
//   ease-in  (on,  off)  1 - cos(x pi/2)
//   ease-out (off, on)   sin(x pi/2)
//   ease     (on,  on)   (1 - cos(x pi)) / 2
// "ease" is the kind wherever a curve word may be left out.
struct CurveKind {
  bool ease_in = true;
  bool ease_out = true;

  static constexpr CurveKind linear() { return {false, false}; }
  static constexpr CurveKind ease_in_only() { return {true, false}; }
  static constexpr CurveKind ease_out_only() { return {false, true}; }
  static constexpr CurveKind ease() { return {true, true}; }

  bool operator==(const CurveKind&) const = default;
};

// One vertex of a curve or a wave: a position, a value, and the curve of the
// segment that starts here and runs to the next vertex.
struct WavePoint {
  float x = 0.0f;
  float y = 0.0f;
  CurveKind curve;

  bool operator==(const WavePoint&) const = default;
};

}  // namespace melodrix::song
