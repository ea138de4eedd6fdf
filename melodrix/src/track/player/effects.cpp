/*
 * Applies a song's effect chain in place to an interleaved stereo buffer. Effects run one after
 * another in list order, each working on the output of the one before. Every effect starts from
 * zeroed filter and delay state on each call, so nothing carries over between calls.
 * Parameter-driven filters take their cutoff from the current param values. Delay and reverb line
 * lengths are held to the buffer's frame count.
 */
#include "melodrix/track/player/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "melodrix/waveform.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace melodrix::track::player::effects {

namespace {

using song::note::Effect;
using scalars::consts::f32::TAU;

// The float epsilon: gains this close to 1 count as unity.
constexpr float EPSILON = 1.1920929e-7f;

// Coefficient for a one-pole smoother, 1 - e^(-2π·fc/rate). For example, 1000 Hz at 48000 gives
// about 0.123. A negative cutoff is treated as 0, which gives 0, so a lowpass then stays at its
// zero start and outputs silence.
float one_pole(float cutoff, float rate) {
  const float c = scalars::max(cutoff, 0.0f);
  return 1.0f - std::exp(c * (-TAU) / rate);
}

// Each channel moves toward its input by the fraction b per frame, starting from 0. Only the first
// 2·frames samples are touched.
void lowpass(std::span<float> buffer, std::size_t frames, float cutoff, float rate) {
  const float b = one_pole(cutoff, rate);
  float left = 0.0f;
  float right = 0.0f;
  for (std::size_t f = 0; f < frames; ++f) {
    left = left + b * (buffer[2 * f] - left);
    right = right + b * (buffer[2 * f + 1] - right);
    buffer[2 * f] = left;
    buffer[2 * f + 1] = right;
  }
}

// First-order highpass y = a·(y + x − x_prev), where a = e^(-2π·fc/rate). A cutoff of 0 gives a =
// 1.
void highpass(std::span<float> buffer, std::size_t frames, float cutoff, float rate) {
  const float a = 1.0f - one_pole(cutoff, rate);
  std::array<float, 2> y{0.0f, 0.0f};
  std::array<float, 2> previous{0.0f, 0.0f};
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < 2; ++c) {
      const float x = buffer[2 * f + c];
      y[c] = a * (y[c] + x - previous[c]);
      previous[c] = x;
      buffer[2 * f + c] = y[c];
    }
  }
}

float param_cutoff(float max_cutoff, float min_cutoff, const std::string& name, const ParamValues& params) {
  const auto found = params.find(name);
  const float p = found == params.end() ? 0.0f : found->second;
  return max_cutoff + (min_cutoff - max_cutoff) * p;
}

// A delay of whole frames, at least 1. A delay reaching past the buffer's
// end never comes round within it, so it is held to the frame count: the
// output is the same and the line stays within memory.
std::size_t delay_frames(float seconds, float rate, std::size_t frames) {
  // For example, 0.25 s at 44100 gives 11025 frames. A 100-frame buffer caps that at 100, and a
  // delay of 0 s becomes 1 frame.
  const std::uint64_t d = scalars::saturate<std::uint64_t>(scalars::max(seconds, 0.0f) * rate);
  return static_cast<std::size_t>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(d, std::max<std::size_t>(frames, 1))));
}

void echo(std::span<float> buffer, std::size_t frames, const Effect::Echo& e, float rate) {
  const std::size_t d = delay_frames(e.delay, rate, frames);
  // Feedback is capped at 0.95 and mix is held to 0..1.
  const float g = scalars::min(scalars::max(e.feedback, 0.0f), 0.95f);
  const float m = scalars::min(scalars::max(e.mix, 0.0f), 1.0f);
  std::vector<float> left(d, 0.0f);
  std::vector<float> right(d, 0.0f);
  std::size_t k = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    // Each channel has its own ring buffer, but both channels share the cursor k.
    for (auto [line, c] : {std::pair{&left, 0u}, std::pair{&right, 1u}}) {
      float& x = buffer[2 * f + c];
      // w is the sample from d frames ago, including its fed-back echoes. It is read before the
      // slot is overwritten.
      const float w = (*line)[k];
      (*line)[k] = x + g * w;
      // The output is dry·(1−m) + wet·m.
      x = std::fma(x, 1.0f - m, m * w);
    }
    // Wraps k back to 0 at d without a modulo.
    k = k + 1 == d ? 0 : k + 1;
  }
}

void tremolo(std::span<float> buffer, std::size_t frames, const Effect::Tremolo& t, float rate) {
  const float d = scalars::min(scalars::max(t.depth, 0.0f), 1.0f);
  // The phase advance per frame is in radians, and the phase starts at 0 on each call.
  const float step = t.rate * TAU / rate;
  float phase = 0.0f;
  for (std::size_t f = 0; f < frames; ++f) {
    // The gain swings between 1−d and 1; for example, depth 0.4 gives 0.6 to 1.0. Because sin
    // starts at 0, the first frame has gain 1 − d/2.
    const float gain = std::fma(0.5f + 0.5f * std::sin(phase), d, 1.0f - d);
    buffer[2 * f] *= gain;
    buffer[2 * f + 1] *= gain;
    phase += step;
  }
}

void bitcrush(std::span<float> buffer, std::uint8_t bits) {
  // A bit depth of 0 counts as 1, and more than 16 counts as 16. q = 2^b levels per unit, so 8
  // bits rounds to steps of 1/256. This works on every sample, including an odd trailing one.
  const int b = bits == 0 ? 1 : std::min<int>(bits, 16);
  const float q = std::exp2(static_cast<float>(b));
  for (float& x : buffer) x = std::round(x * q) / q;
}

void compress(std::span<float> buffer, std::size_t frames, const Effect::Compressor& c, float rate) {
  // Attack and release times are floored at 0.1 ms, so the divisions below stay finite.
  const float ta = scalars::max(c.attack, 0.0001f);
  const float tr = scalars::max(c.release, 0.0001f);
  // Per-frame factors e^(−1/(t·rate)). For example, 10 ms at 48000 gives about 0.998.
  const float ca = std::exp(-1.0f / (ta * rate));
  const float cr = std::exp(-1.0f / (tr * rate));
  float gain = 1.0f;
  for (std::size_t f = 0; f < frames; ++f) {
    float& left = buffer[2 * f];
    float& right = buffer[2 * f + 1];
    // The level is the larger peak of the two channels, floored at float epsilon so the division
    // below never divides by zero.
    const float level = scalars::max(scalars::max(std::fabs(left), std::fabs(right)), 1.1920929e-7f);
    // Above the threshold, the target gain maps the level to threshold + excess/ratio. For
    // example, threshold 0.5, ratio 4 and level 0.9 give (0.1 + 0.5)/0.9 ≈ 0.667.
    const float target = level > c.threshold ? ((level - c.threshold) / c.ratio + c.threshold) / level : 1.0f;
    // A falling gain uses the attack factor, and a rising or steady gain uses the release factor.
    const float coefficient = gain > target ? ca : cr;
    gain = gain + (target - gain) * coefficient;
    left *= gain;
    right *= gain;
  }
}

void equalise(std::span<float> buffer, std::size_t frames, const Effect::Eq& e, float rate) {
  // Converts dB to linear amplitude: +6 dB is about 2.0, and 0 dB is exactly 1.
  const float gl = std::pow(10.0f, e.low_db / 20.0f);
  const float gh = std::pow(10.0f, e.high_db / 20.0f);
  // When both gains are at unity, the buffer is left untouched.
  if (std::fabs(gl - 1.0f) < EPSILON && std::fabs(gh - 1.0f) < EPSILON) return;
  // Uses a single crossover at the mean of the two band frequencies. The sum is taken in double,
  // so two large frequencies do not overflow to infinity.
  const float crossover =
      static_cast<float>((static_cast<double>(e.low_freq) + static_cast<double>(e.high_freq)) / 2.0);
  const float b = 1.0f - std::exp(crossover * (-TAU) / rate);
  std::array<float, 2> low{0.0f, 0.0f};
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < 2; ++c) {
      float& x = buffer[2 * f + c];
      low[c] = low[c] + b * (x - low[c]);
      // Treats low as the smoothed part and x − low as the high part, and returns gl·low +
      // gh·high, written here as x·gh + (gl − gh)·low.
      x = std::fma(x, gh, (gl - gh) * low[c]);
    }
  }
}

void reverb(std::span<float> buffer, std::size_t frames, const Effect::Reverb& r, float rate) {
  // Base lengths in frames of the four feedback lines; all four are scaled together by room size.
  constexpr std::array<float, 4> BASES{1553.0f, 1579.0f, 1597.0f, 1613.0f};
  // The scale runs from 0.1 at room size 0 to 1.0 at room size 1; for example, room size 0.5 gives
  // 0.55.
  const float scale = std::fma(r.room_size, 0.9f, 0.1f);
  // Lines and the pre-delay reaching past the buffer's end never come round
  // within it; they are held to the buffer's length, which changes nothing
  // in the output.
  const std::uint64_t longest = std::max<std::size_t>(frames, 1);
  std::array<std::vector<float>, 4> left;
  std::array<std::vector<float>, 4> right;
  std::array<std::size_t, 4> cursor{0, 0, 0, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint64_t length =
        std::max<std::uint64_t>(1, std::min(scalars::saturate<std::uint64_t>(scale * BASES[i]), longest));
    left[i].assign(length, 0.0f);
    right[i].assign(length, 0.0f);
  }
  // q counts interleaved samples, so it is made even to hold whole left/right pairs and capped at
  // 2·longest. j steps by 2 and wraps exactly at q.
  std::uint64_t q = scalars::saturate<std::uint64_t>(r.predelay * rate);
  q -= q % 2;
  q = std::min<std::uint64_t>(q, 2 * longest);
  std::vector<float> predelay(q, 0.0f);
  std::size_t j = 0;
  // Each line's feedback gain is half the decay value.
  const float h = r.decay * 0.5f;
  for (std::size_t f = 0; f < frames; ++f) {
    const float dry_left = buffer[2 * f];
    const float dry_right = buffer[2 * f + 1];
    float in_left = dry_left;
    float in_right = dry_right;
    if (q > 0) {
      in_left = predelay[j];
      in_right = predelay[j + 1];
      predelay[j] = dry_left;
      predelay[j + 1] = dry_right;
      j = j + 2 == q ? 0 : j + 2;
    }
    // Left and right run through separate line sets, but they share the cursors, which advance
    // once per frame after both channels are done.
    for (auto [lines, input, c] : {std::tuple{&left, in_left, 0u}, std::tuple{&right, in_right, 1u}}) {
      std::array<std::vector<float>, 4>& l = *lines;
      const float a1 = l[0][cursor[0]];
      const float a2 = l[1][cursor[1]];
      const float a3 = l[2][cursor[2]];
      const float a4 = l[3][cursor[3]];
      const float sum = ((a1 + a2) + a3) + a4;
      l[0][cursor[0]] = h * sum + input;
      l[1][cursor[1]] = h * (((a1 - a2) + a3) - a4) + input;
      l[2][cursor[2]] = h * (((a1 + a2) - a3) - a4) + input;
      l[3][cursor[3]] = h * (((a1 - a2) - a3) + a4) + input;
      float& x = buffer[2 * f + c];
      x = std::fma(x, 1.0f - r.mix, (sum * 0.25f) * r.mix);
    }
    // Lines of different lengths wrap independently.
    for (std::size_t i = 0; i < 4; ++i) cursor[i] = cursor[i] + 1 == left[i].size() ? 0 : cursor[i] + 1;
  }
}

}  // namespace

void apply_effects(std::span<float> buffer, const std::vector<Effect>& list, std::uint32_t sample_rate,
                   const ParamValues& params) {
  // An empty chain returns before any work is done.
  if (list.empty()) return;
  // A frame is one stereo pair. An odd trailing sample is reached only by bitcrush, which works on
  // the whole span.
  const std::size_t frames = buffer.size() / 2;
  const float rate = static_cast<float>(sample_rate);
  for (const Effect& effect : list) {
    std::visit(
        [&](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, Effect::Lowpass>) {
            lowpass(buffer, frames, e.cutoff, rate);
          } else if constexpr (std::is_same_v<E, Effect::Highpass>) {
            highpass(buffer, frames, e.cutoff, rate);
          } else if constexpr (std::is_same_v<E, Effect::LowpassParam>) {
            lowpass(buffer, frames, param_cutoff(e.max_cutoff, e.min_cutoff, e.param, params), rate);
          } else if constexpr (std::is_same_v<E, Effect::HighpassParam>) {
            highpass(buffer, frames, param_cutoff(e.max_cutoff, e.min_cutoff, e.param, params), rate);
          } else if constexpr (std::is_same_v<E, Effect::Echo>) {
            echo(buffer, frames, e, rate);
          } else if constexpr (std::is_same_v<E, Effect::Tremolo>) {
            tremolo(buffer, frames, e, rate);
          } else if constexpr (std::is_same_v<E, Effect::Bitcrusher>) {
            bitcrush(buffer, e.bits);
          } else if constexpr (std::is_same_v<E, Effect::Compressor>) {
            compress(buffer, frames, e, rate);
          } else if constexpr (std::is_same_v<E, Effect::Eq>) {
            equalise(buffer, frames, e, rate);
          } else if constexpr (std::is_same_v<E, Effect::Reverb>) {
            reverb(buffer, frames, e, rate);
          }
          // DelaySync and NamedReverb are resolved before this point.
        },
        effect.kind);
  }
}

}  // namespace melodrix::track::player::effects
