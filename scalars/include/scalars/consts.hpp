#pragma once

// The circle constants, defined once for the whole project: f32 values are the
// correctly rounded floats (PI = 3.1415927f), f64 values the correctly rounded
// doubles. Nobody else spells these digits out.
namespace scalars::consts {

namespace f32 {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float TAU = 6.28318530717958647692f;
inline constexpr float FRAC_PI_2 = 1.57079632679489661923f;
}  // namespace f32

namespace f64 {
inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 6.28318530717958647692;
inline constexpr double FRAC_PI_2 = 1.57079632679489661923;
}  // namespace f64

}  // namespace scalars::consts
