#pragma once

#include <string>

// The two number forms of written track text.
namespace melodrix::track::serialize {

// The shortest text that reads back as the same float, never with an
// exponent: "-0" for negative zero, "NaN", "inf", "-inf".
std::string plain_float(float value);

// A whole value within the signed 64-bit range as that integer (negative
// zero gives "0"); anything else, larger whole values, the infinities and
// not-a-number included, in the plain form, so the text reads back to the
// same value.
std::string trim_float(float value);

}  // namespace melodrix::track::serialize
