#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "melodrix/system/source.hpp"

// Endless ambiences: three layers of held random noise, each swelling at
// its own slow rate, over a low hum.
namespace melodrix::texture {

// One noise layer: the mean of the last `hold` random draws, renewed every
// `hold` samples, scaled by a gain and a slow sine swell.
struct HeldNoise {
  std::uint64_t hold = 1;
  std::uint64_t counter = 0;
  float gain = 0.0f;
  float rate = 0.0f;    // swell rate in Hz
  float depth = 0.0f;   // swell depth
  float offset = 0.0f;  // swell phase in cycles
  std::uint32_t state = 0;
  float accumulator = 0.0f;
  float held = 0.0f;
};

// What a custom texture gives for each layer.
struct LayerSettings {
  std::uint64_t hold = 1;
  float gain = 0.0f;
  float rate = 0.0f;
  float depth = 0.0f;
};

// A mono source at 44,100 Hz that never ends; copies run identical streams.
class Texture final : public system::Source {
 public:
  static Texture cave();
  static Texture lava();
  static Texture rain();
  static Texture wind();
  static Texture electric();
  // Hold counts of 0 count as 1; the swell offsets are 0, 0.35 and 0.7, the
  // seeds 12345, 67890 and 11111 and the hum's swell rate 0.1 Hz. A hum
  // frequency of 0 or less switches the hum off.
  static Texture custom(float volume, float hum_frequency, float hum_amplitude,
                        const std::array<LayerSettings, 3>& layers);

  // The next sample.
  float sample();
  std::optional<float> next() override { return sample(); }
  std::uint16_t channels() const override { return 1; }
  std::uint32_t sample_rate() const override { return sample_rate_; }
  std::optional<Duration> total_duration() const override { return std::nullopt; }

 private:
  Texture(std::array<HeldNoise, 3> layers, float hum_frequency, float hum_amplitude, float swell_rate);

  std::array<HeldNoise, 3> layers_;
  std::uint64_t counter_ = 0;
  std::uint32_t sample_rate_ = 44100;
  float hum_frequency_;
  float hum_amplitude_;
  float hum_phase_ = 0.0f;
  float swell_rate_;
  float volume_ = 1.0f;
};

}  // namespace melodrix::texture
