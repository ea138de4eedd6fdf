#include "vellum/recycling.hpp"

#include <array>
#include <bit>
#include <new>

#include "detail/thread_pool.hpp"

namespace vellum::recycling {
namespace {

// Blocks of 64 bytes to 64 KiB in powers of two, a few of each; larger ones
// go straight back to the heap.
constexpr std::size_t SMALLEST = 64;
constexpr std::size_t CLASSES = 11;
constexpr std::size_t KEPT = 16;

struct Pool {
    std::array<std::array<void*, KEPT>, CLASSES> blocks{};
    std::array<std::size_t, CLASSES> counts{};

    ~Pool() {
        for (std::size_t c = 0; c < CLASSES; ++c) {
            for (std::size_t i = 0; i < counts[c]; ++i) ::operator delete(blocks[c][i]);
        }
    }
};

// The class of a byte count and the block size it stands for; CLASSES for
// counts too large to keep.
std::size_t class_of(std::size_t bytes) {
    if (bytes <= SMALLEST) return 0;
    const std::size_t c = static_cast<std::size_t>(std::bit_width(bytes - 1)) - 6;  // 65..128 → 1
    return c < CLASSES ? c : CLASSES;
}

std::size_t block_size(std::size_t c) { return SMALLEST << c; }

}  // namespace

void* take(std::size_t bytes) {
    const std::size_t c = class_of(bytes);
    if (c == CLASSES) return ::operator new(bytes);
    if (Pool* p = detail::ThreadPool<Pool>::get(); p != nullptr && p->counts[c] > 0) {
        return p->blocks[c][--p->counts[c]];
    }
    return ::operator new(block_size(c));
}

void give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    const std::size_t c = class_of(bytes);
    Pool* p = detail::ThreadPool<Pool>::existing();
    if (c == CLASSES || p == nullptr || p->counts[c] == KEPT) {
        ::operator delete(block);
        return;
    }
    p->blocks[c][p->counts[c]++] = block;
}

}  // namespace vellum::recycling
