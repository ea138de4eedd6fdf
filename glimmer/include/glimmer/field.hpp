#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "glimmer/cycles.hpp"
#include "glimmer/point.hpp"
#include "glimmer/ribbon.hpp"

// A ribbon field: a flock of ribbons streaming across an area that wave,
// flutter and can be drawn into a swirl, a spiral, a pull or a wind. A
// `Moment` describes the field at one moment; each ribbon's fixed character
// comes from a seed; `Turns` are its oscillator phases at a time.
namespace glimmer::field {

// The five clocks of a field, read only.
struct Clocks {
    const Clock& travel;
    const Clock& wave;
    const Clock& flutter;
    const Clock& spin;
    const Clock& drift;
};

// One ribbon's random character.
struct Ribbon {
    std::array<float, 4> phases{};  // wave, flutter and wind phase offsets
    float slot = 0.0f;              // lane across the band, 0 to 1
    float lead = 0.0f;              // head start of its travel, in turns
    float length = 0.0f;
    float width = 0.0f;  // full width
    float tilt = 0.0f;   // scales the moment's fan angle
    float speed = 0.0f;  // travel speed factor
    float shade = 0.0f;  // a free random value for the caller
    float swell = 0.0f;
    float curl = 0.0f;  // ripple rate and turning sense
    float lean = 0.0f;
    float weave = 0.0f;
    float weave_pace = 0.0f;
    float arm_radius = 0.0f;
    float arm_angle = 0.0f;
    std::uint32_t index = 0;

    static Ribbon make(std::uint64_t seed, std::uint32_t index, std::uint32_t count, std::array<float, 2> length_range,
                       std::array<float, 2> width_range);
};

// How the ribbons are placed (one byte).
enum class Flow : std::uint8_t { Still = 0, Swirl = 1, Spiral = 2, Pull = 3, Wind = 4 };

struct Turns;
struct Spot;

// The field at one moment of an effect.
struct Moment {
    std::array<float, 4> bounds{};  // x0, y0, x1, y1: the fade rectangle when bounded
    Point origin;                   // centre of the band
    float extent = 0.0f;            // half length of the band along its heading
    float spread = 0.0f;            // half breadth across it
    Point centre;                   // of the swirl, spiral, pull and reach
    float margin = 0.0f;            // width of the fade
    float heading = 0.0f;
    float fan = 0.0f;
    float amplitude = 0.0f;
    float wavelength = 0.0f;
    float flutter_amount = 0.0f;
    float blend = 0.0f;
    float softness = 0.0f;
    float swirl_angle = 0.0f;
    float swirl_radius = 0.0f;
    float spiral_twist = 0.0f;
    float spiral_level = 0.0f;
    float spiral_radius = 0.0f;
    float pull_strength = 0.0f;
    float pull_radius = 0.0f;
    float wind_strength = 0.0f;
    float wind_scale = 0.0f;
    float spacing = 0.0f;
    float reach = 0.0f;
    Flow from = Flow::Still;
    Flow to = Flow::Still;
    std::uint8_t arms = 0;  // 0 counts as 1
    bool bounded = false;

    // Moves one point by one placement.
    Point place(Flow flow, Point point, const Spot& spot) const;
    // The ribbon's row of samples (position and half width); `out` is cleared first.
    void samples(const Ribbon& ribbon, const Turns& turns, std::vector<ribbon::Sample>& out) const;
};

// A ribbon's eleven phases at a time, fractions 0..1 (ripple takes the sign
// of the ribbon's curl).
struct Turns {
    float travel = 0.0f;
    float wave = 0.0f;
    float flutter = 0.0f;
    float spin = 0.0f;
    float ripple = 0.0f;
    float throb = 0.0f;
    float bend = 0.0f;
    float swing = 0.0f;
    float gust_x = 0.0f;
    float gust_y = 0.0f;
    float twist = 0.0f;

    static Turns at(const Ribbon& ribbon, const Moment& moment, const Clocks& clocks, std::optional<double> period,
                    double time);
};

// The context of one sample handed to `Moment::place`.
struct Spot {
    const Ribbon& ribbon;
    const Turns& turns;
    Point axis;        // the ribbon's unit axis
    Point normal;      // (−axis.y, axis.x)
    float along = 0.0f;     // 0 at the tail to 1 at the head
    float distance = 0.0f;  // the ribbon's distance from the centre over the reach, 0..1
};

// Samples of a ribbon of `length` at `spacing`: clamp(ceil(length / spacing), 6, 512) + 1.
std::size_t sample_count(float length, float spacing);
// The largest distance from `centre` to a corner of (0, 0)–`size`, at least 1.
float reach(Point size, Point centre);
// Whether some sample can show inside (0, 0)–`size`; false when any
// coordinate is not finite.
bool visible(std::span<const ribbon::Sample> samples, Point size);

}  // namespace glimmer::field
