#pragma once

#include <string>

namespace melodrix::song {

// What plays while a jump is taken: a motif played with a sound.
struct JumpTransition {
  std::string motif;
  std::string sound;

  bool operator==(const JumpTransition&) const = default;
};

}  // namespace melodrix::song
