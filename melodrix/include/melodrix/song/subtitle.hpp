#pragma once

#include <string>

namespace melodrix::song {

// One timed line of a subtitle track.
struct Subtitle {
  std::string text;  // may be empty
  float beat = 0.0f;
  float length = 0.0f;  // beats the line stays; not written in the text

  bool operator==(const Subtitle&) const = default;
};

}  // namespace melodrix::song
