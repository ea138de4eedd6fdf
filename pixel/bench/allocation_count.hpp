#pragma once

// Counts every allocation of a benchmark program through a replaced global
// operator new, so a benchmark can report how many its timed loop made.
// Include it from exactly one file of the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace zorv_pixel_bench {
inline std::atomic<std::size_t> ALLOCATIONS{0};
}  // namespace zorv_pixel_bench

// (g++ cannot see that this new and delete pair up.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  zorv_pixel_bench::ALLOCATIONS.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zorv_pixel_bench {

// Sets the counter "allocs/iter" of the benchmark when it goes out of
// scope: the allocations made since it was built, per iteration.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state) : state_(state), start_(ALLOCATIONS.load()) {}
  ~AllocationCount() {
    const auto made = static_cast<double>(ALLOCATIONS.load() - start_);
    state_.counters["allocs/iter"] = made / static_cast<double>(std::max<std::int64_t>(state_.iterations(), 1));
  }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

 private:
  benchmark::State& state_;
  std::size_t start_;
};

}  // namespace zorv_pixel_bench
