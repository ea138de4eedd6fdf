/*
 * Turns one effect line into a song::note::Effect: the first token picks the effect type, and the
 * tokens after it fill that effect's fields in a fixed order. Required numbers are read through
 * take_float, which fails with the effect and field name when the token is missing. Optional
 * trailing numbers are read through optional_float, which uses a default only when no tokens are
 * left. Some fields are bounded before they are stored: unit keeps a value within 0..1, and
 * scalars::max sets a lower limit. Any failure returns at once as an unexpected ParseError that
 * carries the line number.
 */
#include <array>
#include <cmath>
#include <string>

#include "melodrix/track/format/sounds.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/number_text.hpp"

namespace melodrix::track::format::sounds {

namespace {

using song::note::Effect;

// An optional trailing value: the default when no token is left.
Result<float> optional_float(Tokens& tokens, std::string_view label, float fallback, std::size_t line) {
  // Only running out of tokens gives the fallback; a token that is present but cannot be parsed is
  // still an error.
  const auto token = tokens.next();
  if (!token) return fallback;
  return parse_float(*token, line, label);
}

// "lowpass" and "highpass": a cutoff, or "param <name> <max> <min>".
template <class Fixed, class Bound>
Result<Effect> read_filter(std::string_view type, Tokens& tokens, std::size_t line) {
  // The literal word "param" switches from a fixed cutoff to the parameter-bound form. For
  // example, "lowpass param brightness 8000 200" gives Bound{8000, 200, "brightness"}, with the
  // max read before the min.
  const auto next = tokens.next();
  if (!next) return fail(line, "effect '" + std::string(type) + "' missing cutoff");
  if (*next != "param") {
    const auto cutoff = parse_float(*next, line, "cutoff");
    if (!cutoff) return std::unexpected(cutoff.error());
    return Effect{Fixed{*cutoff}};
  }
  // Used only in error messages, so a failure names the form, for example "highpass param".
  const std::string effect = std::string(type) + " param";
  const auto param = tokens.next();
  if (!param) return fail(line, "effect '" + effect + "' needs a parameter name");
  const auto max = take_float(tokens, "max cutoff", effect, line);
  if (!max) return std::unexpected(max.error());
  const auto min = take_float(tokens, "min cutoff", effect, line);
  if (!min) return std::unexpected(min.error());
  return Effect{Bound{*max, *min, std::string(*param)}};
}

// Reads the values of `labels` in order with take_float.
template <std::size_t N>
Result<std::array<float, N>> take_all(Tokens& tokens, const std::array<std::string_view, N>& labels,
                                      std::string_view effect, std::size_t line) {
  // Stops at the first field that fails, so no partly filled array is ever returned.
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    const auto value = take_float(tokens, labels[i], effect, line);
    if (!value) return std::unexpected(value.error());
    values[i] = *value;
  }
  return values;
}

// Bounds a value to 0..1 for the fields that are fractions (compressor threshold and the reverb
// values).
float unit(float value) { return scalars::clamp(value, 0.0f, 1.0f); }

}  // namespace

// Both a missing token and a bad number become errors; the missing case names both the effect and
// the field, for example "effect 'echo' missing mix".
Result<float> take_float(Tokens& tokens, std::string_view label, std::string_view effect, std::size_t line) {
  const auto token = tokens.next();
  if (!token) return fail(line, "effect '" + std::string(effect) + "' missing " + std::string(label));
  return parse_float(*token, line, label);
}

// Checks each known type word in turn; a type word that matches none of them falls through to the
// "unknown effect" error at the end.
Result<Effect> parse_effect(std::string_view text, std::size_t line) {
  Tokens tokens(text);
  const auto type = tokens.next();
  if (!type) return fail(line, "effect needs a type");
  if (*type == "lowpass") return read_filter<Effect::Lowpass, Effect::LowpassParam>(*type, tokens, line);
  if (*type == "highpass") return read_filter<Effect::Highpass, Effect::HighpassParam>(*type, tokens, line);
  if (*type == "echo") {
    // Echo delay, feedback and mix are stored exactly as parsed, with no bounds.
    const auto v = take_all<3>(tokens, {"delay", "feedback", "mix"}, *type, line);
    if (!v) return std::unexpected(v.error());
    return Effect{Effect::Echo{(*v)[0], (*v)[1], (*v)[2]}};
  }
  if (*type == "tremolo") {
    const auto v = take_all<2>(tokens, {"rate", "depth"}, *type, line);
    if (!v) return std::unexpected(v.error());
    return Effect{Effect::Tremolo{(*v)[0], (*v)[1]}};
  }
  if (*type == "bitcrusher") {
    const auto bits = take_float(tokens, "bits", *type, line);
    if (!bits) return std::unexpected(bits.error());
    // Not-a-number would give 0 bits, outside the record's 1 to 16: it takes
    // the lower bound instead.
    const float limited = std::isnan(*bits) ? 1.0f : scalars::clamp(*bits, 1.0f, 16.0f);
    // The clamp keeps the value within 1..16 before the narrowing cast, so 20 gives 16 and 0.5
    // gives 1.
    return Effect{Effect::Bitcrusher{scalars::saturate<std::uint8_t>(limited)}};
  }
  if (*type == "compressor") {
    const auto v = take_all<2>(tokens, {"threshold", "ratio"}, *type, line);
    if (!v) return std::unexpected(v.error());
    // Attack and release are optional and default to 0.005 and 0.1. For example, "compressor 1.5
    // 0.5" gives threshold 1 (clamped by unit), ratio 1 (floored), attack 0.005 and release 0.1.
    const auto attack = optional_float(tokens, "compressor attack", 0.005f, line);
    if (!attack) return std::unexpected(attack.error());
    const auto release = optional_float(tokens, "compressor release", 0.1f, line);
    if (!release) return std::unexpected(release.error());
    return Effect{Effect::Compressor{unit((*v)[0]), scalars::max((*v)[1], 1.0f), scalars::max(*attack, 0.0f),
                                     scalars::max(*release, 0.0f)}};
  }
  if (*type == "eq") {
    const auto v = take_all<2>(tokens, {"low_db", "high_db"}, *type, line);
    if (!v) return std::unexpected(v.error());
    // The band frequencies default to 300 and 3000 and are floored at 1, so a 0 or a negative
    // value becomes 1; the dB gains are not bounded.
    const auto low = optional_float(tokens, "eq low_freq", 300.0f, line);
    if (!low) return std::unexpected(low.error());
    const auto high = optional_float(tokens, "eq high_freq", 3000.0f, line);
    if (!high) return std::unexpected(high.error());
    return Effect{Effect::Eq{(*v)[0], (*v)[1], scalars::max(*low, 1.0f), scalars::max(*high, 1.0f)}};
  }
  if (*type == "delay_sync") {
    const auto v = take_all<3>(tokens, {"beats", "feedback", "mix"}, *type, line);
    if (!v) return std::unexpected(v.error());
    // Only beats is floored at 0; feedback and mix are passed through as parsed.
    return Effect{Effect::DelaySync{scalars::max((*v)[0], 0.0f), (*v)[1], (*v)[2]}};
  }
  if (*type == "reverb") {
    const auto first = tokens.next();
    if (!first) return fail(line, "effect 'reverb' missing room_size");
    // A first token that is not a number makes this a named reverb and no further fields are read,
    // so "reverb hall" gives NamedReverb{"hall"}, while "reverb 0.8 0.5 0.3" gives Reverb{0.8,
    // 0.5, 0.3, 0.01}.
    const auto room = scalars::number_text::parse_f32(*first);
    if (!room) return Effect{Effect::NamedReverb{std::string(*first)}};
    const auto v = take_all<2>(tokens, {"decay", "mix"}, *type, line);
    if (!v) return std::unexpected(v.error());
    const auto predelay = optional_float(tokens, "reverb predelay", 0.01f, line);
    if (!predelay) return std::unexpected(predelay.error());
    return Effect{Effect::Reverb{unit(*room), unit((*v)[0]), unit((*v)[1]), scalars::max(*predelay, 0.0f)}};
  }
  return fail(line, "unknown effect '" + std::string(*type) + "'");
}

}  // namespace melodrix::track::format::sounds
