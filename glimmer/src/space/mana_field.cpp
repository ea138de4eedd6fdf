/*
 * Draws the mana field as bands along streak centre lines, plus light pulses running along some of
 * them. For each layer record and streak index, a Streak is made from the seed and its centre line
 * is filled for the time. Each segment is faded toward the disc rim by rim. The first
 * record.pulses streaks of each layer also carry a pulse, whose samples are interpolated along the
 * same centre line.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "glimmer/mana.hpp"
#include "glimmer/ribbon.hpp"
#include "glimmer/space.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {

using scalars::consts::f32::TAU;

namespace {

// Fades pieces toward the rim of the disc: 1 out to radius 0.5775, 0 from 1.05.
float rim(Point a, Point b) {
    // The midpoint is summed in double so large coordinates do not overflow. A midpoint at
    // distance 0.8 gives a fade of 0.25 / 0.4725, about 0.53.
    const Point m{static_cast<float>((static_cast<double>(a.x) + static_cast<double>(b.x)) * 0.5),
                  static_cast<float>((static_cast<double>(a.y) + static_cast<double>(b.y)) * 0.5)};
    return scalars::min(scalars::max((1.05f - std::hypot(m.x, m.y)) / 0.4725f, 0.0f), 1.0f);
}

}  // namespace

void mana_field(std::vector<Piece>& out, const Context& context, float stir, float spiral) {
    std::array<Point, mana::CENTRE_POINTS> centre;
    for (std::uint32_t layer = 0; layer < mana::LAYERS.size(); ++layer) {
        const mana::Layer& record = mana::LAYERS[layer];
        for (std::uint32_t i = 0; i < record.count; ++i) {
            const mana::Streak streak = mana::Streak::make(context.seed, layer, record, i);
            streak.centre(context.time, stir, spiral, centre);
            for (std::size_t k = 0; k + 1 < centre.size(); ++k) {
                const float fade = rim(centre[k], centre[k + 1]);
                // Fully faded segments are skipped, and the negated test skips NaN as well.
                if (!(fade > 0.0f)) continue;
                // Half widths at the segment ends use k / 21 as the position along the streak.
                const float w0 = streak.half_width(static_cast<float>(k) / 21.0f, context.time, 0.0f, spiral);
                const float w1 = streak.half_width(static_cast<float>(k + 1) / 21.0f, context.time, 0.0f, spiral);
                flat_segment(out, context, centre[k], centre[k + 1], w0, w1,
                             {record.alpha * fade, record.whiten, PieceKind::Band});
            }
            if (i >= record.pulses) continue;
            // Pulse position loops through [0, 1) at 0.3, 0.4 or 0.5 cycles per second, chosen by
            // i % 3, offset by the streak phase.
            const float x = streak.phase / TAU + context.time * (0.3f + 0.1f * static_cast<float>(i % 3));
            const float p = x - std::trunc(x);
            const ribbon::PulseSamples pulse = ribbon::pulse_samples(p, streak.width);
            std::array<Point, 9> q;
            for (std::size_t j = 0; j < q.size(); ++j) {
                const float s = 21.0f * pulse.along[j];
                // s is 21 * along, with e capped at 20, so along 1 lands on centre[21], the end of
                // segment 20.
                const std::size_t e = std::min<std::size_t>(scalars::saturate<std::size_t>(std::floor(s)), 20);
                q[j] = centre[e] + (centre[e + 1] - centre[e]) * (s - static_cast<float>(e));
            }
            for (std::size_t j = 0; j + 1 < q.size(); ++j) {
                // Pulse alpha also fades toward the rim.
                flat_segment(out, context, q[j], q[j + 1], pulse.half_widths[j], pulse.half_widths[j + 1],
                             {0.95f * rim(q[j], q[j + 1]), 0.5f, PieceKind::Pulse});
            }
        }
    }
}

}  // namespace glimmer::space
