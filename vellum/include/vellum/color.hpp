#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <string_view>

namespace vellum::color {

// The float total order as a signed key: −NaN < −∞ < … < −0 < +0 < … < +∞ < +NaN.
constexpr std::int32_t total_order_key(float v) {
    std::int32_t k = std::bit_cast<std::int32_t>(v);
    if (k < 0) k ^= 0x7fffffff;
    return k;
}

constexpr std::strong_ordering total_compare(float a, float b) {
    return total_order_key(a) <=> total_order_key(b);
}

// A straight-alpha colour, each channel nominally 0..1. Colours compare field
// by field (r, g, b, a) in the float total order.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr Color rgbaf(float r, float g, float b, float a) { return {r, g, b, a}; }
    static constexpr Color rgbf(float r, float g, float b) { return {r, g, b, 1.0f}; }
    // Bytes 0..255 divided by 255.
    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    }
    static constexpr Color rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // "#rrggbb" or "#rrggbbaa" (any number of leading '#'); any other length
    // gives opaque black and a pair that does not parse gives 0.
    static Color hex(std::string_view text);
    static Color hsla(float h, float s, float l, float a);
    static Color hsl(float h, float s, float l) { return hsla(h, s, l, 1.0f); }

    // (r·a, g·a, b·a, a).
    constexpr Color premultiplied() const { return {r * a, g * a, b * a, a}; }

    friend constexpr std::strong_ordering operator<=>(const Color& x, const Color& y) {
        if (auto c = total_compare(x.r, y.r); c != 0) return c;
        if (auto c = total_compare(x.g, y.g); c != 0) return c;
        if (auto c = total_compare(x.b, y.b); c != 0) return c;
        return total_compare(x.a, y.a);
    }
    friend constexpr bool operator==(const Color& x, const Color& y) { return (x <=> y) == 0; }
};

}  // namespace vellum::color
