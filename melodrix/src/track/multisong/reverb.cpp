/*
 * Parses a reverb preset body in which each non-blank line is a key followed by a number. Each
 * line sets one field of a ReverbPreset that starts from its default values. A later line for the
 * same key overwrites an earlier one. The first bad value or unknown key ends parsing with an
 * error carrying the 1-based body line number.
 */
#include "melodrix/track/multisong/reverb.hpp"

#include <string>

#include "melodrix/track/format/values.hpp"
#include "scalars/math.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong {

namespace {

// The key (up to the first white-space character) and the text after that
// character, untrimmed.
std::pair<std::string_view, std::string_view> split_key(std::string_view line) {
  // Walks by decoded characters, so a multi-byte white-space character splits the line just as a
  // plain space does; at always steps over a whole character.
  for (std::size_t at = 0; at < line.size();) {
    const scalars::text::Decoded d = scalars::text::decode(line, at);
    if (scalars::text::is_white_space(d.value)) return {line.substr(0, at), line.substr(at + d.length)};
    at += d.length;
  }
  return {line, {}};
}

format::Result<void> apply_line(ReverbPreset& preset, std::string_view line, std::size_t number) {
  const auto [key, value_text] = split_key(line);
  // The value is checked before the key, so an unknown key with a bad value reports the value
  // error.
  const auto value = scalars::number_text::parse_f32(scalars::text::trim(value_text));
  if (!value) return std::unexpected(format::err(number, "invalid reverb value '" + std::string(value_text) + "'"));
  // room_size, decay and mix are clamped to 0..=1, and predelay only to non-negative. For example,
  // 'mix 1.5' stores 1.0 without an error.
  if (key == "room_size") {
    preset.room_size = scalars::clamp(*value, 0.0f, 1.0f);
  } else if (key == "decay") {
    preset.decay = scalars::clamp(*value, 0.0f, 1.0f);
  } else if (key == "mix") {
    preset.mix = scalars::clamp(*value, 0.0f, 1.0f);
  } else if (key == "predelay") {
    preset.predelay = scalars::max(*value, 0.0f);
  } else {
    return std::unexpected(format::err(number, "unknown reverb key '" + std::string(key) + "'"));
  }
  return {};
}

}  // namespace

std::expected<ReverbPreset, quillsheet::ParseError> ReverbPreset::parse(quillsheet::Lines lines) {
  ReverbPreset preset;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    auto applied = apply_line(preset, line, i + 1);
    if (!applied) return std::unexpected(quillsheet::ParseError::section(std::move(applied.error())));
  }
  return preset;
}

std::expected<ReverbPreset, quillsheet::ParseError> ReverbPreset::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<ReverbPreset>(instance);
}

}  // namespace melodrix::track::multisong
