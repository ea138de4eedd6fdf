/*
 * Two byte hashers: Fnv1a64 folds each written byte into its state, and finish() reads that state
 * without resetting it, so writes may continue afterwards. siphash digests a whole span in one
 * call, and siphash13 fixes its rounds and keys.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vellum::hash {

// FNV-1a 64, fed byte by byte; multi-byte numbers go in little-endian.
class Fnv1a64 {
public:
    void write_u8(std::uint8_t byte) {
        // The XOR comes before the multiply, as FNV-1a requires, and the product wraps modulo
        // 2^64.
        state_ ^= byte;
        state_ *= 0x100000001b3ull;
    }
    void write_u16(std::uint16_t v) { write_le(v, 2); }
    void write_u32(std::uint32_t v) { write_le(v, 4); }
    void write_u64(std::uint64_t v) { write_le(v, 8); }
    void write_bytes(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) write_u8(b);
    }
    void write_str(std::string_view text) {
        // Each char is cast to a byte first, so a negative char such as -1 hashes as 0xff.
        for (char c : text) write_u8(static_cast<std::uint8_t>(c));
    }
    std::uint64_t finish() const { return state_; }

private:
    // The low byte goes first, so write_u16(0x0102) feeds 0x02 and then 0x01.
    void write_le(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            write_u8(static_cast<std::uint8_t>(v & 0xffu));
            v >>= 8;
        }
    }
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// SipHash with C compression and D finalisation rounds over a byte string
// (the message length goes into the last block, as the algorithm defines).
template <int C, int D>
std::uint64_t siphash(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes) {
    std::uint64_t v0 = k0 ^ 0x736f6d6570736575ull;
    std::uint64_t v1 = k1 ^ 0x646f72616e646f6dull;
    std::uint64_t v2 = k0 ^ 0x6c7967656e657261ull;
    std::uint64_t v3 = k1 ^ 0x7465646279746573ull;
    auto rotl = [](std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
    auto round = [&] {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    };
    const std::size_t n = bytes.size();
    // whole is n rounded down to a multiple of 8; for n = 13 it is 8, which leaves five tail
    // bytes.
    const std::size_t whole = n - n % 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m = 0;
        // bytes[i] lands in the lowest bits, so each word is read little-endian on any host.
        for (int k = 7; k >= 0; --k) m = (m << 8) | bytes[i + static_cast<std::size_t>(k)];
        v3 ^= m;
        for (int r = 0; r < C; ++r) round();
        v0 ^= m;
    }
    // Only n mod 256 is kept in the top byte. For n = 13, 0x0d goes there and the tail fills bits
    // 0..39.
    std::uint64_t last = static_cast<std::uint64_t>(n & 0xff) << 56;
    for (std::size_t i = whole; i < n; ++i) last |= static_cast<std::uint64_t>(bytes[i]) << (8 * (i - whole));
    v3 ^= last;
    for (int r = 0; r < C; ++r) round();
    v0 ^= last;
    v2 ^= 0xff;
    for (int r = 0; r < D; ++r) round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// SipHash-1-3 with both keys 0: the digest of font variation settings.
inline std::uint64_t siphash13(std::span<const std::uint8_t> bytes) { return siphash<1, 3>(0, 0, bytes); }

}  // namespace vellum::hash
