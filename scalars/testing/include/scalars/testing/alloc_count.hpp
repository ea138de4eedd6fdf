#pragma once

#include <cstdint>

// Counting heap allocations, for benchmarks and tests only: linking the
// scalars_alloc_count library replaces the program's global operator new and
// delete with versions that count each allocation per thread and otherwise
// behave as the standard ones. Production programs never link it.
namespace scalars::testing::alloc_count {

// Allocations through operator new made by the calling thread so far.
std::uint64_t this_thread();

// The calling thread's allocations since the scope began.
class Scope {
public:
    Scope() : start_(this_thread()) {}
    std::uint64_t count() const { return this_thread() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace scalars::testing::alloc_count
