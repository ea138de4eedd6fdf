#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "glimmer/point.hpp"

// Ribbons: a row of samples (centre point and half width) outlined into one
// closed polygon, the standard width profile, helpers that thin and walk a
// centre line, and pulses that travel along a ribbon.
namespace glimmer::ribbon {

struct Sample {
    Point position;
    float half_width = 0.0f;
};

// max(sin(pi t), 0)^0.75: 0 at both ends, 1 in the middle.
float taper(float t);

// The closed outline of a sample row, 2n points produced one at a time: the
// samples forward offset by +half width along the unit normal of their chord,
// then backward offset by -half width.
class Outline {
public:
    class Iterator {
    public:
        using value_type = Point;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Point operator*() const { return outline_->at(k_); }
        Iterator& operator++() {
            ++k_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++k_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.k_ == b.k_; }

    private:
        friend class Outline;
        Iterator(const Outline* outline, std::size_t k) : outline_(outline), k_(k) {}
        const Outline* outline_ = nullptr;
        std::size_t k_ = 0;
    };

    explicit Outline(std::span<const Sample> samples) : samples_(samples) {}
    std::size_t size() const { return samples_.size() * 2; }
    // Point k of 0 … size() − 1.
    Point at(std::size_t k) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::span<const Sample> samples_;
};

inline Outline outline(std::span<const Sample> samples) { return Outline(samples); }

// The unit normal of sample i's chord, or (0, 1) when the chord cannot be made
// a unit vector.
Point chord_normal(std::span<const Sample> samples, std::size_t i);

// The two-sided outline of centres and half widths written into `out`; returns
// how many points were written (0 when fewer than two centres fit).
std::size_t ring(std::span<const Point> centres, std::span<const float> half_widths, std::span<Point> out);

// At most 64 points of `points`, evenly spread and keeping both ends.
std::size_t resample(std::span<const Point> points, std::array<Point, 64>& out);

// The point at t (clamped to 0..1) of the line, walked by index.
Point point_along(std::span<const Point> points, float t);

struct IndexRange {
    std::size_t first = 0;
    std::size_t end = 0;
    friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

// A short bright swelling sitting at `middle` along a ribbon (0 at the first
// sample, 1 at the last).
struct Pulse {
    float middle = 0.0f;
    float half_length = 0.0f;

    // Height of the pulse at sample i of n: 1.6 at the middle, 0 beyond.
    float bell(std::size_t i, std::size_t n) const;
    // The samples the pulse touches, widened by one on each side.
    std::optional<IndexRange> span(std::size_t n) const;
};

// Whether ribbon `index` of `seed` carries a pulse, with probability `chance`.
bool pulse_chosen(std::uint64_t seed, std::uint32_t index, float chance);

struct PulseSamples {
    std::array<float, 9> along{};
    std::array<float, 9> half_widths{};
};

// Nine samples of a pulse at progress p (0..1 along the ribbon) with strength s.
PulseSamples pulse_samples(float progress, float strength);

// The 18-point outline of the pulse along a centre line; returns 18.
std::size_t pulse_ring(std::span<const Point> centres, float progress, float strength, std::array<Point, 18>& out);

}  // namespace glimmer::ribbon
