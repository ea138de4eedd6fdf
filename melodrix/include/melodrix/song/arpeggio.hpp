#pragma once

#include <vector>

namespace melodrix::song {

// Pitch offsets stepped through at a rate; shared by notes and sounds. No
// offsets means no arpeggio.
struct Arpeggio {
  std::vector<float> offsets;  // steps of the tuning in force, in written order
  float rate = 0.0f;           // steps per second

  bool operator==(const Arpeggio&) const = default;
};

}  // namespace melodrix::song
