#pragma once

// Reports how many allocations a benchmark's loop made, from the counters
// of scalars_alloc_count (which the benchmark program links).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "scalars/testing/alloc_count.hpp"

namespace zorv_pixel_bench {

// Allocations made by the calling thread so far.
inline std::uint64_t allocations() { return scalars::testing::alloc_count::this_thread(); }

// Sets the counter "allocs/iter" of the benchmark when it goes out of
// scope: the allocations made since it was built, per iteration.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state) : state_(state) {}
  ~AllocationCount() {
    const auto made = static_cast<double>(counted_.count());
    state_.counters["allocs/iter"] = made / static_cast<double>(std::max<std::int64_t>(state_.iterations(), 1));
  }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

 private:
  benchmark::State& state_;
  scalars::testing::alloc_count::Scope counted_;
};

}  // namespace zorv_pixel_bench
