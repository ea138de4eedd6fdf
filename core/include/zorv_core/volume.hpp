#pragma once

#include <cstdint>
#include <string>

namespace zorv_core::volume {

// A volume step from 0 (silence) to 31 (full volume), 2 dB per step.
struct Volume {
  static constexpr std::uint8_t MAX = 31;

  std::uint8_t step = 0;

  // The linear gain: 0 for step 0, else 10^((31 - step) * -2 / 20).
  float gain() const;

  // The step of an old percentage: 0 for 0 %; every other percentage keeps
  // at least step 1, and 100 % or more gives 31.
  static Volume from_percent(std::uint8_t percent);

  // "Off" for step 0, else the rounded percentage, such as "90%".
  std::string label() const;

  friend constexpr bool operator==(Volume, Volume) = default;
};

}  // namespace zorv_core::volume
