/*
 * Builds colours from hex strings and from hue, saturation, lightness and alpha, with every
 * channel as a float in 0..1. The digit parsing and the HSL hue ramp are private helpers used only
 * by the two builders.
 */
#include "vellum/color.hpp"

#include <cmath>
#include <optional>

#include "scalars/math.hpp"

namespace vellum::color {
namespace {

int hex_digit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An unsigned base-16 byte with an optional leading '+'; 0 when it does not parse.
std::uint8_t parse_pair(std::string_view pair) {
    if (!pair.empty() && pair.front() == '+') pair.remove_prefix(1);
    if (pair.empty()) return 0;
    unsigned value = 0;
    for (unsigned char c : pair) {
        const int digit = hex_digit(c);
        if (digit < 0) return 0;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value);
}

// A piecewise-linear ramp over one turn. It rises from m1 to m2 in the first sixth, holds m2 up to
// one half and falls back to m1 by two thirds. One wrap of t is enough because callers shift h by
// at most a third.
float hue(float t, float m1, float m2) {
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (t < 0.16666667f) return m1 + (m2 - m1) * 6.0f * t;
    if (t < 0.5f) return m2;
    if (t < 0.6666667f) return m1 + (m2 - m1) * (0.6666667f - t) * 6.0f;
    return m1;
}

}  // namespace

Color Color::hex(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Only 6 or 8 digits parse, and anything else, such as "#fff", gives black. Each pair is
    // parsed on its own, so "ff8000" gives (1, 128/255 ≈ 0.502, 0, 1), while a bad pair such as
    // "zz" zeroes only its own channel.
    if (text.size() == 6 || text.size() == 8) {
        const float r = parse_pair(text.substr(0, 2));
        const float g = parse_pair(text.substr(2, 2));
        const float b = parse_pair(text.substr(4, 2));
        if (text.size() == 6) return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
        const float a = parse_pair(text.substr(6, 2));
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    return black();
}

Color Color::hsla(float h, float s, float l, float a) {
    // fmod keeps the sign of h, so -0.25 stays -0.25 here and the next line lifts it to 0.75.
    h = std::fmod(h, 1.0f);
    if (h < 0.0f) h += 1.0f;
    s = scalars::clamp(s, 0.0f, 1.0f);
    l = scalars::clamp(l, 0.0f, 1.0f);
    // m2 and m1 are the top and bottom of the hue ramp. For example, h 0, s 1, l 0.5 gives m2 1
    // and m1 0, which yields about (1, 0, 0).
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return {
        scalars::clamp(hue(h + 0.33333334f, m1, m2), 0.0f, 1.0f),
        scalars::clamp(hue(h, m1, m2), 0.0f, 1.0f),
        scalars::clamp(hue(h - 0.33333334f, m1, m2), 0.0f, 1.0f),
        a,
    };
}

}  // namespace vellum::color
