// The effects evaluated every frame: the ribbon outline the vector style
// fills, a blade trail strip, a ribbon field's samples, the sway field and
// the mana field. Output lists are reused across iterations, as a frame
// loop would, so after the first pass nothing allocates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "glimmer/field.hpp"
#include "glimmer/ribbon.hpp"
#include "glimmer/space.hpp"
#include "glimmer/sway.hpp"
#include "glimmer/vertex.hpp"
#include "scalars/consts.hpp"

namespace {

using scalars::consts::f32::TAU;

using glimmer::Point;

// A strand of 48 samples, as the vector style's ribbons are made.
std::vector<glimmer::ribbon::Sample> strand() {
    // x runs from 0 to 200 in steps of 200/47, and y is a sine of amplitude 12 making two full
    // waves. The width is taper(f) × 8; i = 47 gives f = 1, x = 200 and y ≈ 0.
    std::vector<glimmer::ribbon::Sample> samples;
    for (int i = 0; i < 48; ++i) {
        const float f = static_cast<float>(i) / 47.0f;
        samples.push_back({{200.0f * f, 12.0f * std::sin(TAU * f * 2.0f)}, glimmer::ribbon::taper(f) * 8.0f});
    }
    return samples;
}

// The strand is built once outside the timed loop, so only outline() is measured. Summing the
// coordinates keeps its result in use so the call cannot be optimised away.
void RibbonOutline48(benchmark::State& state) {
    const auto samples = strand();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Point p : glimmer::ribbon::outline(samples)) sum += p.x + p.y;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RibbonOutline48);

void BladeTrailStrip(benchmark::State& state) {
    glimmer::vertex::Trail trail(24, 0.4f);
    // 24 pushes at 1/60 s steps, at times 0 to 23/60; the strip is asked for at 23/60, the time of
    // the newest push.
    for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 0.1f;
        trail.push(static_cast<float>(k) / 60.0f, {std::sin(a) * 0.3f, -std::cos(a) * 0.3f, 0},
                   {std::sin(a), -std::cos(a), 0});
    }
    std::vector<glimmer::vertex::Vertex> out;
    for (auto _ : state) {
        // Cleared rather than recreated, so the vector keeps its capacity from one iteration to
        // the next.
        out.clear();
        trail.strip(23.0f / 60.0f, 4, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BladeTrailStrip);

struct Plain final : glimmer::Clock {
    // Returns time unchanged, so each of the five clocks follows the benchmark time.
    double at(double t) const override { return t; }
};

void FieldRibbonSamples(benchmark::State& state) {
    const Plain clock;
    const glimmer::field::Clocks clocks{clock, clock, clock, clock, clock};
    glimmer::field::Moment m;
    m.extent = 600;
    m.spread = 200;
    m.centre = {100, 0};
    m.margin = 80;
    m.amplitude = 8;
    m.wavelength = 90;
    m.flutter_amount = 0.3f;
    m.blend = 0.6f;
    m.softness = 0.5f;
    m.swirl_angle = 2;
    m.swirl_radius = 150;
    m.wind_strength = 6;
    m.wind_scale = 300;
    m.spacing = 6;
    m.reach = 700;
    m.from = glimmer::field::Flow::Swirl;
    m.to = glimmer::field::Flow::Wind;
    const auto ribbon = glimmer::field::Ribbon::make(3, 1, 12, {200, 300}, {8, 14});
    std::vector<glimmer::ribbon::Sample> out;
    double time = 0.0;
    for (auto _ : state) {
        const auto turns = glimmer::field::Turns::at(ribbon, m, clocks, 8.0, time);
        m.samples(ribbon, turns, out);
        // Moves time on by one 60 Hz frame per iteration, so each pass evaluates a new moment.
        time += 1.0 / 60.0;
        benchmark::DoNotOptimize(out.data());
    }
    // Records how many samples the last iteration produced.
    state.counters["samples"] = static_cast<double>(out.size());
}
BENCHMARK(FieldRibbonSamples);

void SwayFieldMove64(benchmark::State& state) {
    const Plain clock;
    const auto field = glimmer::sway::Field::make(6, 40, 0.5, 9, glimmer::sway::travel(clock, 0, 6.0, 1.3));
    for (auto _ : state) {
        Point sum{};
        // 64 points along y = 30 at x = 0, 5, …, 315.
        for (int i = 0; i < 64; ++i) sum = sum + field->moved({static_cast<float>(i) * 5.0f, 30.0f});
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SwayFieldMove64);

void ManaField(benchmark::State& state) {
    const glimmer::space::Context context{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2.5f, 17};
    std::vector<glimmer::space::Piece> out;
    for (auto _ : state) {
        out.clear();
        glimmer::space::mana_field(out, context, 0.8f, 0.5f);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pieces"] = static_cast<double>(out.size());
}
// Records the piece count of the last iteration.
BENCHMARK(ManaField);

}  // namespace

// BENCHMARK_MAIN supplies main(), which runs every registered benchmark.
BENCHMARK_MAIN();
