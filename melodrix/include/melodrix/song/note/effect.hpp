#pragma once

#include <cstdint>
#include <string>
#include <variant>

// One audio effect of a layer's chain, as read from an "@effect" line.
namespace melodrix::song::note {

struct Effect {
  // Low-pass at a fixed cutoff in Hz.
  struct Lowpass {
    float cutoff = 0.0f;
    bool operator==(const Lowpass&) const = default;
  };
  // High-pass at a fixed cutoff in Hz.
  struct Highpass {
    float cutoff = 0.0f;
    bool operator==(const Highpass&) const = default;
  };
  // Low-pass whose cutoff follows a song parameter between min and max.
  struct LowpassParam {
    float max_cutoff = 0.0f;
    float min_cutoff = 0.0f;
    std::string param;
    bool operator==(const LowpassParam&) const = default;
  };
  struct HighpassParam {
    float max_cutoff = 0.0f;
    float min_cutoff = 0.0f;
    std::string param;
    bool operator==(const HighpassParam&) const = default;
  };
  // Echo with a delay in seconds.
  struct Echo {
    float delay = 0.0f;
    float feedback = 0.0f;
    float mix = 0.0f;
    bool operator==(const Echo&) const = default;
  };
  struct Tremolo {
    float rate = 0.0f;
    float depth = 0.0f;
    bool operator==(const Tremolo&) const = default;
  };
  // Sample resolution reduced to `bits` (1 to 16).
  struct Bitcrusher {
    std::uint8_t bits = 16;
    bool operator==(const Bitcrusher&) const = default;
  };
  struct Compressor {
    float threshold = 0.0f;  // 0 to 1
    float ratio = 1.0f;      // at least 1
    float attack = 0.005f;   // seconds, at least 0
    float release = 0.1f;    // seconds, at least 0
    bool operator==(const Compressor&) const = default;
  };
  // Two-band equaliser: gains in dB at a low and a high frequency.
  struct Eq {
    float low_db = 0.0f;
    float high_db = 0.0f;
    float low_freq = 300.0f;    // Hz, at least 1
    float high_freq = 3000.0f;  // Hz, at least 1
    bool operator==(const Eq&) const = default;
  };
  // Echo whose delay is a number of beats of the song's tempo.
  struct DelaySync {
    float beats = 0.0f;  // at least 0
    float feedback = 0.0f;
    float mix = 0.0f;
    bool operator==(const DelaySync&) const = default;
  };
  // Reverberation with inline values.
  struct Reverb {
    float room_size = 0.0f;   // 0 to 1
    float decay = 0.0f;       // 0 to 1
    float mix = 0.0f;         // 0 to 1
    float predelay = 0.01f;   // seconds, at least 0
    bool operator==(const Reverb&) const = default;
  };
  // Reverberation with the values of a "# Reverb" entry.
  struct NamedReverb {
    std::string preset;
    bool operator==(const NamedReverb&) const = default;
  };

  using Kind = std::variant<Lowpass, Highpass, LowpassParam, HighpassParam, Echo, Tremolo, Bitcrusher,
                            Compressor, Eq, DelaySync, Reverb, NamedReverb>;
  Kind kind;

  bool operator==(const Effect&) const = default;
};

}  // namespace melodrix::song::note
