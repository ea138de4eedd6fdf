#pragma once

#include <string>

// The two number forms of written track text, and the tolerance the writer
// uses to leave out values that sit at their default.
namespace melodrix::track::serialize {

// The 32-bit float machine epsilon, 2^-23.
inline constexpr float EPS = 1.1920929e-7f;

// The shortest text that reads back as the same float, never with an
// exponent: "-0" for negative zero, "NaN", "inf", "-inf".
std::string plain_float(float value);

// A whole value within the signed 64-bit range as that integer (negative
// zero gives "0"); anything else, larger whole values, the infinities and
// not-a-number included, in the plain form, so the text reads back to the
// same value.
std::string trim_float(float value);

// Whether `value` is more than EPS away from `target`. Not-a-number differs
// from everything, so a field tested this way never drops a NaN.
bool differs_from(float value, float target);

// Whether `value` is less than EPS away from `target`. Not-a-number lies
// within nothing.
bool within_eps(float value, float target);

}  // namespace melodrix::track::serialize
