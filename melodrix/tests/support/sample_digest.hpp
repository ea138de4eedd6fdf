#pragma once

// A 64-bit FNV-1a digest of audio samples: their count, then the bits of each
// sample. Equal digests mean the same samples bit for bit (a -0 is not a +0),
// so a table of them pins what a renderer produces. The game's tests use it
// too, for the music and sound effects they render.

#include <bit>
#include <cstdint>
#include <span>

namespace sample_test {

class SampleDigest {
 public:
  void add(std::span<const float> samples) {
    bytes(samples.size(), 8);
    for (const float s : samples) bytes(std::bit_cast<std::uint32_t>(s), 4);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void bytes(std::uint64_t v, int count) {
    for (int i = 0; i < count; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

inline std::uint64_t sample_digest(std::span<const float> samples) {
  SampleDigest digest;
  digest.add(samples);
  return digest.value();
}

}  // namespace sample_test
