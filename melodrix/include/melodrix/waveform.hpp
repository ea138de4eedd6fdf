#pragma once

// The standard oscillator shapes as functions of a phase angle in radians.
// They are evaluated only while one-cycle tables are built; voices read the
// tables. p below is the fractional part of the cycle count θ/2π taken by
// truncation, so a negative angle gives a negative p.
namespace melodrix::waveform {

// 4p, 2 - 4p, 4p - 4 over the quarters of the cycle: -1 to 1.
float triangle(float phase);
// 2p - 1: -1 to 1.
float saw(float phase);
// 1.5 sin θ / (1 + 2 |sin θ|): a rounded square of -0.5 to 0.5.
float soft_square(float phase);
// +1 for p below 0.5, else -1.
float hard_square(float phase);
// 2 |sin(θ/2)| - 1: -1 to 1.
float hill(float phase);

}  // namespace melodrix::waveform
