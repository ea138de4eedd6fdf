/*
 * Turns a clock reading into a fraction of a cycle; with a period, the cycles per period are
 * rounded to a whole number so the fraction loops at the period's end.
 */
#include "glimmer/cycles.hpp"

#include <cmath>

namespace glimmer {
namespace {

double fract(double v) {
    const double r = std::fmod(v, 1.0);
    return r < 0.0 ? r + 1.0 : r;
}

}  // namespace

float cycles(const Clock& clock, std::optional<double> period, double time, double rate) {
    if (!period) return static_cast<float>(fract(rate * clock.at(time)));
    const double p = *period;
    const double total = rate * clock.at(p);
    if (total == 0.0) return 0.0f;
    double w = std::fmod(time, p);
    if (w < 0.0) w += std::fabs(p);
    // E.g. 2.6 cycles per period become 3, so the reading inside the wrapped period is scaled by
    // 3/2.6.
    const double phase = std::round(total) * (rate * clock.at(w)) / total;
    return static_cast<float>(fract(phase));
}

}  // namespace glimmer
