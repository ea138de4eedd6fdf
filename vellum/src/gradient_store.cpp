/*
 * Bakes a gradient's stops into a 256-entry RGBA8 table with premultiplied alpha, where entry i
 * starts at offset i/256. Each stop's alpha is first scaled by the gradient's own alpha, and
 * colours between stops are interpolated linearly across the entries.
 */
#include "vellum/gradient_store.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace vellum::gradient_store {
namespace {

struct Straight {
    float r, g, b, a;
};

std::uint8_t channel(float v) {
    return scalars::saturate<std::uint8_t>(scalars::clamp(v, 0.0f, 255.0f));
}

void write(std::array<std::uint8_t, 1024>& out, std::size_t i, Straight c) {
    out[i * 4 + 0] = channel(255.0f * c.r * c.a);
    out[i * 4 + 1] = channel(255.0f * c.g * c.a);
    out[i * 4 + 2] = channel(255.0f * c.b * c.a);
    out[i * 4 + 3] = channel(255.0f * c.a);
}

// trunc(256·offset) as an index; negative offsets give 0.
std::size_t index_of(float offset) {
    return scalars::saturate<std::size_t>(256.0f * offset);
}

}  // namespace

std::array<std::uint8_t, 1024> linear_gradient_stops(const paint::MultiStopGradient& gradient) {
    std::array<std::uint8_t, 1024> out{};
    const auto stops = gradient.stop_list();
    const float A = gradient.alpha;
    if (stops.empty()) {
        // With no stops, every entry is black at the gradient's alpha, that is RGB 0 and alpha
        // 255·A.
        for (std::size_t i = 0; i < 256; ++i) write(out, i, {0.0f, 0.0f, 0.0f, A});
        return out;
    }
    auto straight = [A](const color::Color& c) { return Straight{c.r, c.g, c.b, c.a * A}; };

    const float o0 = stops.front().offset;
    // Entries before the first stop take its colour unblended; a first offset of 0.25 fills
    // entries 0..63.
    if (o0 > 0.0f) {
        const std::size_t end = index_of(scalars::min(o0, 1.0f));
        for (std::size_t i = 0; i < end && i < 256; ++i) write(out, i, straight(stops.front().color));
    }
    for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
        const float oi = stops[k].offset;
        const float oj = stops[k + 1].offset;
        const Straight ci = straight(stops[k].color);
        const Straight cj = straight(stops[k + 1].color);
        // A pair that straddles offset 1 fills from the first stop to the table's end with the
        // first stop's colour, without blending.
        if (oi < 1.0f && oj > 1.0f) {
            for (std::size_t i = index_of(scalars::max(oi, 0.0f)); i < 256; ++i) write(out, i, ci);
        } else {
            const float s = scalars::clamp(oi, 0.0f, 1.0f);
            const float e = scalars::clamp(oj, 0.0f, 1.0f);
            // A pair given out of order, with its end before its start, writes nothing.
            if (s <= e) {
                const std::size_t first = index_of(s);
                const std::size_t end = index_of(e);
                if (end > first) {
                    // Steps by 1/n of the colour difference per entry, with the end entry
                    // excluded. Stops at 0 and 0.5 give n 128 and fill entries 0..127, leaving
                    // entry 128 to the next pair.
                    const float n = static_cast<float>(end - first);
                    const Straight step{(cj.r - ci.r) / n, (cj.g - ci.g) / n, (cj.b - ci.b) / n, (cj.a - ci.a) / n};
                    Straight c = ci;
                    for (std::size_t i = first; i < end && i < 256; ++i) {
                        write(out, i, c);
                        c.r += step.r;
                        c.g += step.g;
                        c.b += step.b;
                        c.a += step.a;
                    }
                }
            }
        }
        if (oi > 1.0f) break;
    }
    return out;
}

}  // namespace vellum::gradient_store
