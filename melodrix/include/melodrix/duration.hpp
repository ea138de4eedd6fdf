#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace melodrix {

// A span of time as whole seconds and nanoseconds (below one second), the
// unit in which note lengths, delays and playback positions travel.
struct Duration {
  std::uint64_t seconds = 0;
  std::uint32_t nanos = 0;

  static constexpr Duration from_nanos(std::uint64_t nanos) {
    return Duration{nanos / 1'000'000'000u, static_cast<std::uint32_t>(nanos % 1'000'000'000u)};
  }
  static constexpr Duration from_millis(std::uint64_t millis) { return from_nanos(millis * 1'000'000u); }

  // The exact value rounded to the nearest nanosecond (ties to even); none
  // for a negative, NaN or infinite value or one beyond 2^64 seconds.
  static std::optional<Duration> from_secs_f32(float seconds);
  static std::optional<Duration> from_secs_f64(double seconds);
  // As from_secs_f64, but negative and NaN give zero and too large values the
  // largest duration.
  static Duration saturating_from_secs_f64(double seconds);

  // seconds + nanos / 1e9 in double precision.
  double as_secs_f64() const;
  // seconds + nanos / 1e9 in single precision (each part a float first).
  float as_secs_f32() const;
  bool is_zero() const { return seconds == 0 && nanos == 0; }

  friend constexpr auto operator<=>(const Duration&, const Duration&) = default;
};

}  // namespace melodrix
