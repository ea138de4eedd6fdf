#pragma once

#include "glimmer/cycles.hpp"

namespace glimmer_test {

// A clock that reads rate × time.
struct Linear final : glimmer::Clock {
    explicit Linear(double rate) : rate(rate) {}
    double at(double time) const override { return rate * time; }
    double rate;
};

}  // namespace glimmer_test
