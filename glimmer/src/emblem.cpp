/*
 * Builds unit-radius outlines for emblem forms and staggers the progress of stacked layers.
 * unit_line fills a caller's list with the points of one numbered line of a form, starting from
 * the top at angle −π/2. It reports through `loop` whether the line closes, and returns false once
 * `line` is past the form's last line. Ring, polygon and star forms have one line; petals and
 * spokes have one per count.
 */
#include "glimmer/emblem.hpp"

#include "scalars/consts.hpp"
#include "scalars/math.hpp"

namespace glimmer::emblem {
namespace {

using scalars::consts::f32::TAU;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;

// The unit point at angle phi.
Point on_circle(float phi) { return {std::cos(phi), std::sin(phi)}; }

}  // namespace

// Each layer starts half a unit after the one before, and span is stretched so the last layer
// reaches 1 at progress 1. E.g. with 3 layers the span is 2: layer 2 is 0 at progress 0.5 and 1 at
// progress 1, while layer 0 is already 1 at progress 0.5.
float layer_progress(float progress, std::size_t index, std::size_t count) {
    const float span = 1.0f + 0.5f * static_cast<float>(count == 0 ? 0 : count - 1);
    return scalars::clamp(progress * span - 0.5f * static_cast<float>(index), 0.0f, 1.0f);
}

namespace detail {

bool unit_line(const Form& form, std::size_t line, std::vector<Point>& out, bool& loop) {
    // Cleared and marked looping before any branch, so an unknown form or a line out of range
    // leaves an empty list with loop true.
    out.clear();
    loop = true;
    if (std::holds_alternative<Form::Ring>(form.value)) {
        if (line > 0) return false;
        // 64 evenly spaced points going round from the top.
        for (int i = 0; i < 64; ++i) out.push_back(on_circle(static_cast<float>(i) * TAU * (1.0f / 64.0f) - FRAC_PI_2));
        return true;
    }
    if (const auto* polygon = std::get_if<Form::Polygon>(&form.value)) {
        if (line > 0) return false;
        // Fewer than 3 sides are raised to 3.
        const std::uint32_t s = polygon->sides < 3 ? 3 : polygon->sides;
        for (std::uint32_t i = 0; i < s; ++i) {
            out.push_back(on_circle(static_cast<float>(i) * TAU / static_cast<float>(s) - FRAC_PI_2));
        }
        return true;
    }
    if (const auto* star = std::get_if<Form::Star>(&form.value)) {
        if (line > 0) return false;
        // Fewer than 2 points are raised to 2; the 2q vertices alternate between radius 1 and the
        // inner radius.
        const std::uint32_t q = star->points < 2 ? 2 : star->points;
        for (std::uint32_t i = 0; i < 2 * q; ++i) {
            const float r = i % 2 == 0 ? 1.0f : star->inner;
            out.push_back(on_circle(static_cast<float>(i) * TAU / static_cast<float>(2 * q) - FRAC_PI_2) * r);
        }
        return true;
    }
    if (const auto* petals = std::get_if<Form::Petals>(&form.value)) {
        // A count of 0 returns here, before the division below. Each petal runs from the centre
        // out along d on one side and back on the other, bulging sideways by sin(πu) up to half
        // the breadth; 11 points out and 9 back, so the loop closes through the centre.
        if (line >= petals->count) return false;
        const float phi = static_cast<float>(line) * TAU / static_cast<float>(petals->count) - FRAC_PI_2;
        const Point d = on_circle(phi);
        const Point side = Point{-std::sin(phi), std::cos(phi)} * (petals->breadth * 0.5f);
        for (int i = 0; i <= 10; ++i) {
            const float u = static_cast<float>(i) / 10.0f;
            out.push_back(d * u + side * std::sin(PI * u));
        }
        for (int i = 9; i >= 1; --i) {
            const float u = static_cast<float>(i) / 10.0f;
            out.push_back(d * u - side * std::sin(PI * u));
        }
        return true;
    }
    if (const auto* spokes = std::get_if<Form::Spokes>(&form.value)) {
        // A count of 0 returns here too; a spoke is an open two-point segment from the inner
        // radius out to 1.
        if (line >= spokes->count) return false;
        loop = false;
        const float phi = static_cast<float>(line) * TAU / static_cast<float>(spokes->count) - FRAC_PI_2;
        const Point d = on_circle(phi);
        out.push_back(d * spokes->inner);
        out.push_back(d);
        return true;
    }
    // Any other form has no lines.
    return false;
}

}  // namespace detail
}  // namespace glimmer::emblem
