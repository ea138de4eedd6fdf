#pragma once

#include <cstdint>

#include "scalars/stop.hpp"
#include "zorv_core/math.hpp"

namespace zorv_vector::game::detail {

// The super's blast and the rush sparks draw from a bare xorshift32 state,
// the same generator as math::Rng. The main generator lends them its state
// and then takes as many draws as they did, so the match keeps one sequence.
template <typename Draws>
void lend(zorv_core::math::Rng& rng, Draws&& draws) {
  std::uint32_t raw = rng.state();
  draws(raw);
  // No rules call draws anywhere near this many times.
  constexpr int MOST = 1 << 16;
  zorv_core::math::Rng caught = rng;
  for (int i = 0; i < MOST && caught.state() != raw; ++i) caught.next();
  if (caught.state() != raw) scalars::stop("a borrowed generator state left the generator's sequence");
  rng = caught;
}

}  // namespace zorv_vector::game::detail
