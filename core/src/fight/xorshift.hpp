#pragma once

#include <cstdint>

// The draw of the effect rules that keep a bare xorshift32 state of their
// own (the super's blast, the rush sparks): one step of the state, then its
// top 24 bits as a float in [0, 1). A state of 0 stays 0 and draws 0.
namespace zorv_core::fight::detail {

inline float raw_draw(std::uint32_t& state) {
  std::uint32_t x = state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state = x;
  return static_cast<float>(x >> 8) * 0x1p-24f;
}

}  // namespace zorv_core::fight::detail
