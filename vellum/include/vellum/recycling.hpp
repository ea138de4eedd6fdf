#pragma once

#include <cstddef>
#include <vector>

// Storage given back by lists that are built and dropped again and again
// (the glyph list of every string drawn, each frame), kept per thread for the
// next list of about the same size, so that such lists stop reaching the
// heap once the program is warm.
namespace vellum::recycling {

// A block of at least `bytes`, from this thread's kept blocks when one of its
// size class is there.
void* take(std::size_t bytes);
// Gives a block from `take` (with the same byte count) back to this thread.
void give(void* block, std::size_t bytes) noexcept;

template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace vellum::recycling
