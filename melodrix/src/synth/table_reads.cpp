#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "melodrix/synth.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MELODRIX_WIDE_READS 1
#endif

namespace melodrix::synth {

namespace {

using scalars::consts::f32::TAU;

// Below this magnitude wrap_tau's quotient times TAU is exact in double.
constexpr float WRAP_LIMIT = 268435456.0f;  // 2^28

// The longest table read eight phases at a time (the standard tables have
// 256 entries).
constexpr std::size_t WIDE_TABLE_LIMIT = 1024;

// The table read of table_sample on a table that is not empty.
float read_table(const float* table, std::size_t size, float phase) {
  float a = wrap_tau(phase);
  if (a < 0.0f) a += TAU;
  const float len = static_cast<float>(size);
  const float pos = len * a / TAU;
  // pos is 0..len unless the phase was not finite; truncation is then the
  // floor, without the library call.
  const std::size_t whole = pos >= 0.0f && pos <= len ? static_cast<std::size_t>(static_cast<std::uint32_t>(pos))
                                                      : scalars::saturate<std::size_t>(std::floor(pos));
  const std::size_t i = std::min(whole, size - 1);
  const std::size_t j = i + 1 == size ? 0 : i + 1;
  return std::fma(table[j] - table[i], pos - static_cast<float>(i), table[i]);
}

void add_reads_one_by_one(std::span<const float> table, float multiplier, std::uint32_t steps, float weight,
                          std::span<const float> phases, std::span<float> sums) {
  for (std::size_t k = 0; k < phases.size(); ++k) {
    const float phase = detail::harmonic_phase(multiplier, phases[k], steps);
    sums[k] += weight * read_table(table.data(), table.size(), phase);
  }
}

#if defined(MELODRIX_WIDE_READS)

bool wide_reads_supported() {
  static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return supported;
}

// wrap_tau's double arithmetic on four magnitudes below WRAP_LIMIT at once:
// the same operations in the same order (the quotient fits 32 bits there).
// The sign is put back by the caller.
[[gnu::target("avx2,fma")]] __m128 wrap_four(__m128 held) {
  const __m256d turn = _mm256_set1_pd(static_cast<double>(TAU));
  const __m256d inverse = _mm256_set1_pd(1.0 / static_cast<double>(TAU));
  const __m256d wide = _mm256_cvtps_pd(held);
  const __m256d quotient = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(_mm256_mul_pd(wide, inverse)));
  __m256d r = _mm256_sub_pd(wide, _mm256_mul_pd(quotient, turn));
  r = _mm256_blendv_pd(r, _mm256_add_pd(r, turn), _mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_LT_OQ));
  r = _mm256_blendv_pd(r, _mm256_sub_pd(r, turn), _mm256_cmp_pd(r, turn, _CMP_GE_OQ));
  return _mm256_cvtpd_ps(r);
}

// Lanes (0 1 4 5 | 2 3 6 7) of a shuffle of two pair gathers put in order.
[[gnu::target("avx2,fma")]] __m256 unzip(__m256 halves) {
  return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(halves), _MM_SHUFFLE(3, 1, 2, 0)));
}

// add_reads_one_by_one without steps, eight phases at a time, each lane
// doing exactly what read_table does (the fused multiply-add is the
// processor's). Lanes outside the fast wrap's range are redone by read_table
// before they are added.
[[gnu::target("avx2,fma")]] void add_reads_eight_at_once(std::span<const float> table, float multiplier,
                                                          float weight, std::span<const float> phases,
                                                          std::span<float> sums) {
  const float* data = table.data();
  // The table with its first entry again at the end: entry i + 1 then
  // follows every i, and one 64-bit gather fetches both neighbours.
  alignas(32) std::array<float, WIDE_TABLE_LIMIT + 1> padded;
  std::copy(table.begin(), table.end(), padded.begin());
  padded[table.size()] = table.front();
  const auto* pairs = reinterpret_cast<const long long*>(padded.data());
  const __m256 times = _mm256_set1_ps(multiplier);
  const __m256 weights = _mm256_set1_ps(weight);
  const __m256 sign = _mm256_set1_ps(-0.0f);
  const __m256 limit = _mm256_set1_ps(WRAP_LIMIT);
  const __m256 turn = _mm256_set1_ps(TAU);
  const __m256 zero = _mm256_setzero_ps();
  const __m256 len = _mm256_set1_ps(static_cast<float>(table.size()));
  const __m256i last = _mm256_set1_epi32(static_cast<std::int32_t>(table.size() - 1));
  std::size_t k = 0;
  for (; k + 8 <= phases.size(); k += 8) {
    const __m256 ph = _mm256_mul_ps(times, _mm256_loadu_ps(phases.data() + k));
    const __m256 ax = _mm256_andnot_ps(sign, ph);
    const __m256 fast = _mm256_cmp_ps(ax, limit, _CMP_LT_OQ);
    const __m256 held = _mm256_and_ps(fast, ax);
    const __m256 wrapped =
        _mm256_set_m128(wrap_four(_mm256_extractf128_ps(held, 1)), wrap_four(_mm256_castps256_ps128(held)));
    const __m256 signed_wrap = _mm256_or_ps(_mm256_andnot_ps(sign, wrapped), _mm256_and_ps(sign, ph));
    __m256 a = _mm256_blendv_ps(signed_wrap, ph, _mm256_cmp_ps(held, turn, _CMP_LT_OQ));
    a = _mm256_blendv_ps(a, _mm256_add_ps(a, turn), _mm256_cmp_ps(a, zero, _CMP_LT_OQ));
    const __m256 pos = _mm256_div_ps(_mm256_mul_ps(len, a), turn);
    const __m256 in_table =
        _mm256_and_ps(_mm256_cmp_ps(pos, zero, _CMP_GE_OQ), _mm256_cmp_ps(pos, len, _CMP_LE_OQ));
    const __m256 ok = _mm256_and_ps(fast, in_table);
    const __m256 held_pos = _mm256_and_ps(ok, pos);
    const __m256i i = _mm256_min_epi32(_mm256_cvttps_epi32(held_pos), last);
    // Pairs (low, high) of lanes 0-3 and 4-7, unzipped into lanes 0-7.
    const __m256 front = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(i), 4));
    const __m256 back = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(i, 1), 4));
    const __m256 low = unzip(_mm256_shuffle_ps(front, back, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256 high = unzip(_mm256_shuffle_ps(front, back, _MM_SHUFFLE(3, 1, 3, 1)));
    __m256 value = _mm256_fmadd_ps(_mm256_sub_ps(high, low), _mm256_sub_ps(held_pos, _mm256_cvtepi32_ps(i)), low);
    const int lanes_ok = _mm256_movemask_ps(ok);
    if (lanes_ok != 0xff) {
      alignas(32) std::array<float, 8> values;
      _mm256_store_ps(values.data(), value);
      for (int lane = 0; lane < 8; ++lane) {
        if ((lanes_ok >> lane & 1) == 0) values[lane] = read_table(data, table.size(), multiplier * phases[k + lane]);
      }
      value = _mm256_load_ps(values.data());
    }
    _mm256_storeu_ps(sums.data() + k, _mm256_add_ps(_mm256_loadu_ps(sums.data() + k), _mm256_mul_ps(weights, value)));
  }
  add_reads_one_by_one(table, multiplier, 0, weight, phases.subspan(k), sums.subspan(k));
}

#endif

}  // namespace

// Without the library's bit-by-bit long division, which costs more than the
// rest of a voice's sample: in double the truncated quotient n is off by at
// most one, n·TAU is exact (24 + 26 significant bits), and x - n·TAU is a
// multiple of 2^-21 below 16 in magnitude, so exact too; one correction step
// gives the true remainder, which a float holds exactly. Huge values,
// infinities and NaN go to fmod.
float wrap_tau(float x) {
  const float ax = std::fabs(x);
  if (ax < TAU) return x;
  if (!(ax < WRAP_LIMIT)) return std::fmod(x, TAU);
  constexpr double T = TAU;
  constexpr double INVERSE_T = 1.0 / T;
  const double quotient = static_cast<double>(static_cast<std::int64_t>(static_cast<double>(ax) * INVERSE_T));
  double r = static_cast<double>(ax) - quotient * T;
  if (r < 0.0) {
    r += T;
  } else if (r >= T) {
    r -= T;
  }
  return std::copysign(static_cast<float>(r), x);
}

float table_sample(std::span<const float> table, float phase) {
  if (table.empty()) return 0.0f;
  return read_table(table.data(), table.size(), phase);
}

namespace detail {

float harmonic_phase(float multiplier, float phase, std::uint32_t steps) {
  const float ph = multiplier * phase;
  if (steps == 0) return ph;
  const float s = static_cast<float>(steps);
  return std::floor(ph / TAU * s) / s * TAU;
}

void add_table_reads(std::span<const float> table, float multiplier, std::uint32_t steps, float weight,
                     std::span<const float> phases, std::span<float> sums, bool wide) {
  if (table.empty()) {
    for (float& sum : sums) sum += weight * 0.0f;
    return;
  }
#if defined(MELODRIX_WIDE_READS)
  if (wide && steps == 0 && table.size() <= WIDE_TABLE_LIMIT && wide_reads_supported()) {
    add_reads_eight_at_once(table, multiplier, weight, phases, sums);
    return;
  }
#else
  (void)wide;
#endif
  add_reads_one_by_one(table, multiplier, steps, weight, phases, sums);
}

}  // namespace detail

}  // namespace melodrix::synth
