#pragma once

#include <cstdint>
#include <optional>

#include "glimmer/cycles.hpp"
#include "glimmer/noise.hpp"
#include "glimmer/point.hpp"

// A sway field displaces points by smooth, slowly changing noise so that
// lines drawn through it waver as if in moving air; it can loop seamlessly
// over a period.
namespace glimmer::sway {

struct Travel {
    double travelled = 0.0;              // how far the noise has moved in time cells
    std::optional<std::int64_t> loops;  // cells after which the noise repeats
};

// The noise time at `time`: start plus the clock's reading, bent so that a
// whole number of cells (at least 2) passes over one period when there is one.
Travel travel(const Clock& clock, double start, std::optional<double> period, double time);

struct Field {
    noise::Slice coarse;  // the first octave
    noise::Slice fine;    // the second octave, moving twice as fast
    std::uint64_t seed = 0;
    float amplitude = 0.0f;  // largest displacement of the first octave
    float scale = 1.0f;      // size of one noise cell, at least 1
    float detail = 0.0f;     // weight of the second octave, 0..1

    // None when the amplitude, as a 32-bit float, is not above 0.
    static std::optional<Field> make(double amplitude, double scale, double detail, std::uint64_t seed,
                                     const Travel& travel);
    // The longest piece a line should be cut into so the waver shows.
    float step() const;
    // How many pieces to cut a line of `length` into (1..512; 0 for a NaN ratio).
    std::uint16_t pieces(float length) const;
    Point offset(Point point) const;
    Point moved(Point point) const;
};

}  // namespace glimmer::sway
