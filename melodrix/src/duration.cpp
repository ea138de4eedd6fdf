#include "melodrix/duration.hpp"

#include <cmath>
#include <limits>

namespace melodrix {

namespace {
constexpr double NANOS_PER_SECOND = 1e9;
// 2^64, the first number of seconds a Duration cannot hold.
constexpr double SECONDS_LIMIT = 18446744073709551616.0;
}  // namespace

std::optional<Duration> Duration::from_secs_f32(float seconds) {
  // A float has at most 24 significant bits and 10^9 = 2^9 x 1953125 needs
  // 21, so the product in double precision is exact and the rounding below
  // is the only one.
  return from_secs_f64(static_cast<double>(seconds));
}

std::optional<Duration> Duration::from_secs_f64(double seconds) {
  if (!(seconds >= 0.0) || !(seconds < SECONDS_LIMIT)) return std::nullopt;
  const double whole = std::floor(seconds);
  double nanos = std::nearbyint((seconds - whole) * NANOS_PER_SECOND);
  std::uint64_t secs = static_cast<std::uint64_t>(whole);
  if (nanos >= NANOS_PER_SECOND) {
    if (secs == std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    ++secs;
    nanos -= NANOS_PER_SECOND;
  }
  return Duration{secs, static_cast<std::uint32_t>(nanos)};
}

Duration Duration::saturating_from_secs_f64(double seconds) {
  if (std::isnan(seconds) || seconds <= 0.0) return Duration{};
  if (const auto d = from_secs_f64(seconds)) return *d;
  return Duration{std::numeric_limits<std::uint64_t>::max(), 999'999'999u};
}

double Duration::as_secs_f64() const {
  return static_cast<double>(nanos) / NANOS_PER_SECOND + static_cast<double>(seconds);
}

float Duration::as_secs_f32() const {
  return static_cast<float>(seconds) + static_cast<float>(nanos) / 1e9f;
}

}  // namespace melodrix
