#pragma once

#include <optional>

// Clocks and the looping phase rule shared by the ribbon field and the sway
// field.
namespace glimmer {

// A caller's clock: its reading at a time. The library only reads clocks.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double at(double time) const = 0;
};

// The phase of `clock` at `time` turning at `rate` cycles per reading unit,
// as a fraction in [0, 1]. With a period the phase is bent so that it makes a
// whole number of cycles over the period and the animation repeats exactly.
float cycles(const Clock& clock, std::optional<double> period, double time, double rate);

}  // namespace glimmer
