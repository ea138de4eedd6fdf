#pragma once

#include <array>
#include <cstdint>

#include "glimmer/point.hpp"

// The streaks of a mana field: thin bands that travel through a unit disc,
// wave sideways, are stirred into loops near the centre and can be pulled
// onto a logarithmic spiral. Points are (along, across) pairs.
namespace glimmer::mana {

// A range of a layer: minimum, maximum and a third value nothing reads.
struct Range {
    float min = 0.0f;
    float max = 0.0f;
    float unused = 0.0f;
};

// The parameters of one layer of streaks.
struct Layer {
    std::uint32_t count = 0;
    float angle = 0.0f;
    float alpha = 0.0f;
    float gain = 0.0f;
    std::uint32_t pulses = 0;
    float whiten = 0.0f;
    Range length;
    Range speed;
    Range wave;
    Range width;
    Range swirl_size;
    Range vortex_radius;
};
static_assert(sizeof(Layer) == 96);

// The three built-in layers: broad faint slow streaks, thin ones, and very
// thin bright fast ones.
inline constexpr std::array<Layer, 3> LAYERS = {{
    {7, 0.4f, 0.22f, 0.22f, 0, 0.0f, {0.4f, 0.8f}, {0.022f, 0.038f}, {0.006f, 0.014f}, {0.035f, 0.06f},
     {0.06f, 0.09f}, {0.4f, 0.6f}},
    {12, 1.3f, 0.5f, 1.0f, 3, 0.1f, {0.25f, 0.6f}, {0.035f, 0.06f}, {0.003f, 0.01f}, {0.01f, 0.02f},
     {0.06f, 0.09f}, {0.17f, 0.45f}},
    {7, 2.2f, 0.85f, 1.0f, 3, 0.35f, {0.35f, 0.65f}, {0.05f, 0.072f}, {0.005f, 0.011f}, {0.005f, 0.01f},
     {0.06f, 0.1f}, {0.11f, 0.39f}},
}};

inline constexpr std::size_t CENTRE_POINTS = 22;

// One streak's character, drawn once from a seed.
struct Streak {
    float lane = 0.0f;
    float lead = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    float phase = 0.0f;
    float swirl_phase = 0.0f;
    float wavelength = 0.0f;
    float wave = 0.0f;
    float width = 0.0f;
    float swirl_turns = 0.0f;
    float swirl_size = 0.0f;
    float swirl_speed = 0.0f;
    float vortex_angle = 0.0f;
    float vortex_radius = 0.0f;
    float vortex_pulse = 0.0f;
    float tilt = 0.0f;
    float ripple = 0.0f;
    float ripple_count = 0.0f;
    float gain = 0.0f;

    // Streak `index` of layer `layer` (its index and record) for `seed`.
    static Streak make(std::uint32_t seed, std::uint32_t layer, const Layer& record, std::uint32_t index);
    // The weight of the spiral pull: middle lanes follow it earlier.
    float shaped_weight(float spiral) const;
    // The 22 centre-line points at `time`, stirred and pulled by the amounts.
    void centre(float time, float stir, float spiral, std::array<Point, CENTRE_POINTS>& out) const;
    // The half width at t (0..1 along the streak); `unused` does not enter the result.
    float half_width(float t, float time, float unused, float spiral) const;
};
static_assert(sizeof(Streak) == 19 * sizeof(float));

struct Mana {
    // The spiral amount clamped to 0..1.
    static float spiral(float amount);
};

}  // namespace glimmer::mana
