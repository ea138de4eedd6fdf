#include "melodrix/track/multisong/snapshot.hpp"

#include "melodrix/track/format/values.hpp"
#include "melodrix/track/serialize/numbers.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong::snapshot {

namespace {

// The name up to the first white-space character and everything after that
// character as written; nothing when the line has no white space.
std::optional<std::pair<std::string_view, std::string_view>> split_entry(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const scalars::text::Decoded d = scalars::text::decode(line, at);
    if (scalars::text::is_white_space(d.value)) return std::pair{line.substr(0, at), line.substr(at + d.length)};
    at += d.length;
  }
  return std::nullopt;
}

}  // namespace

std::expected<Snapshot, quillsheet::ParseError> Snapshot::parse(quillsheet::Lines lines) {
  Snapshot snapshot;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    const auto entry = split_entry(line);
    if (!entry) {
      return std::unexpected(
          quillsheet::ParseError::section(format::err(number, "snapshot entry needs '<param> <value>'")));
    }
    const auto value = scalars::number_text::parse_f32(scalars::text::trim(entry->second));
    if (!value) {
      return std::unexpected(quillsheet::ParseError::section(
          format::err(number, "invalid snapshot value '" + std::string(entry->second) + "'")));
    }
    snapshot.values.insert_or_assign(std::string(entry->first), *value);
  }
  return snapshot;
}

std::expected<Snapshot, quillsheet::ParseError> Snapshot::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Snapshot>(instance);
}

void Snapshot::serialize(std::string& out) const {
  for (const auto& [name, value] : values) {
    // A line starting with '#' would read back as a header inside a
    // document; the reader trims the leading blank away again.
    if (name.starts_with('#')) out += ' ';
    out += name;
    out += ' ';
    out += serialize::plain_float(value);
    out += '\n';
  }
}

}  // namespace melodrix::track::multisong::snapshot
