/*
 * Keeps a blade's recent samples and draws them as a fading ribbon. Trail stores time-stamped
 * pairs of points in a ring buffer with at least two slots. push overwrites the oldest sample when
 * the buffer is full, and expire drops old samples from the front. strip copies the live samples
 * into the reused live_ buffer. It then fits Catmull-Rom curves through both edges and emits quads
 * whose alpha falls with age. Samples must be pushed in time order, because expire only checks the
 * oldest one.
 */
#include <algorithm>
#include <cmath>

#include "glimmer/vertex.hpp"
#include "scalars/math.hpp"

namespace glimmer::vertex {
namespace {

constexpr float MIN_LIFETIME = 1.1920929e-07f;

struct Weights {
    float c0, c1, c2, c3;
};

// Uniform Catmull-Rom weights at t; the middle two finish in double precision.
Weights catmull_rom(float t) {
    const float t2 = t * t;
    const float t3 = t * t2;
    const float c1_core = std::fma(t3, 3.0f, -5.0f * t2);
    const float c2_core = std::fma(t3, -3.0f, 4.0f * t2);
    // The weights always sum to 1. At t = 0 only c1 is 1, and at t = 1 only c2 is 1, so the curve
    // passes through p1 and p2.
    return {0.5f * std::fma(t2, 2.0f, -t3 - t), static_cast<float>(0.5 * (static_cast<double>(c1_core) + 2.0)),
            static_cast<float>(0.5 * (static_cast<double>(t) + static_cast<double>(c2_core))), 0.5f * (t3 - t2)};
}

Vec3 blend(const Weights& w, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    return {w.c0 * p0.x + w.c1 * p1.x + w.c2 * p2.x + w.c3 * p3.x, w.c0 * p0.y + w.c1 * p1.y + w.c2 * p2.y + w.c3 * p3.y,
            w.c0 * p0.z + w.c1 * p1.z + w.c2 * p2.z + w.c3 * p3.z};
}

}  // namespace

Trail::Trail(std::size_t capacity, float lifetime)
    : storage_(std::max<std::size_t>(capacity, 2)),
      lifetime_(lifetime > MIN_LIFETIME ? lifetime : MIN_LIFETIME) {
    // Reserving the full capacity once means strip does not reallocate for any sample count.
    live_.reserve(storage_.size());
}

void Trail::push(float time, Vec3 first, Vec3 second) {
    // When full, the head moves forward, which drops the oldest sample before the new one is
    // written.
    if (count_ == storage_.size()) {
        head_ = (head_ + 1) % storage_.size();
        --count_;
    }
    storage_[(head_ + count_) % storage_.size()] = {time, first, second};
    ++count_;
}

void Trail::clear() {
    head_ = 0;
    count_ = 0;
}

void Trail::expire(float now) {
    // Only the oldest sample is checked. A sample aged exactly lifetime_ is kept, as in strip.
    while (count_ > 0 && now - sample(0).time > lifetime_) {
        head_ = (head_ + 1) % storage_.size();
        --count_;
    }
}

void Trail::strip(float now, std::uint32_t subdivisions, std::vector<Vertex>& out) const {
    live_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
        const BladeSample& s = sample(i);
        // This reads samples from oldest to newest, keeping those no older than lifetime_.
        if (lifetime_ >= now - s.time) live_.push_back(s);
    }
    const std::size_t n = live_.size();
    if (n < 2) return;
    const std::uint32_t subs = std::max<std::uint32_t>(subdivisions, 1);
    Vertex prev_a;
    Vertex prev_b;
    bool first_pair = true;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The first and last samples stand in for their missing neighbours, so the curve still
        // ends exactly on them.
        const BladeSample& p0 = live_[i == 0 ? 0 : i - 1];
        const BladeSample& p1 = live_[i];
        const BladeSample& p2 = live_[i + 1];
        const BladeSample& p3 = live_[std::min(i + 2, n - 1)];
        // Spans after the first skip t = 0, because that point equals the previous span's t = 1.
        // For example, 3 samples with 4 subdivisions give 9 points and 8 quads.
        for (std::uint32_t j = i == 0 ? 0 : 1; j <= subs; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(subs);
            const Weights w = catmull_rom(t);
            const Vec3 a = blend(w, p0.first, p1.first, p2.first, p3.first);
            const Vec3 b = blend(w, p0.second, p1.second, p2.second, p3.second);
            const float ts = std::fma(p2.time - p1.time, t, p1.time);
            // The age is clamped to [0, 1], so alpha runs from 1 for the newest sample to 0 at the
            // lifetime.
            const float age = scalars::min(1.0f, scalars::max(0.0f, (now - ts) / lifetime_));
            const Vertex va{{age, 1.0f}, a, 1.0f - age};
            const Vertex vb{{age, 0.0f}, b, 1.0f - age};
            if (!first_pair) {
                // Corners (previous B, previous A, B, A) in quad order.
                out.push_back(prev_b);
                out.push_back(prev_a);
                out.push_back(vb);
                out.push_back(vb);
                out.push_back(prev_a);
                out.push_back(va);
            }
            first_pair = false;
            prev_a = va;
            prev_b = vb;
        }
    }
}

}  // namespace glimmer::vertex
