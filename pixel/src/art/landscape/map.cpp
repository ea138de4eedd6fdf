/*
 * Parses a line-based `key: value` text into a LandscapeMap made of named sheets with colour keys,
 * an optional sky colour, and one sheet region per drawable element. It also names the seven
 * built-in landscapes and returns their embedded descriptions. parse reads lines in order, so a
 * sheet must be declared before any `key` line or element line that uses it. Any error stops the
 * parse and records the 1-based line number for LandscapeMapError::message. region and sheet are
 * linear scans that return the first match, and first_sheets drops later sheets that reuse an
 * earlier name.
 */
#include "zorv_pixel/art/landscape/map.hpp"

#include "embedded/pixel_landscape_beach.hpp"
#include "embedded/pixel_landscape_castle.hpp"
#include "embedded/pixel_landscape_factory.hpp"
#include "embedded/pixel_landscape_haunted.hpp"
#include "embedded/pixel_landscape_jungle.hpp"
#include "embedded/pixel_landscape_snow.hpp"
#include "embedded/pixel_landscape_space.hpp"
#include "detail/key_value.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace zorv_pixel::art::landscape::map {

namespace {

// Indexed by the Landscape value in name, so this order has to follow the enum's order.
constexpr std::array<std::string_view, 7> NAMES{"haunted", "snow", "factory", "space", "jungle", "beach", "castle"};
// Indexed by the Element value. element_of returns the matching index, so key and element_of undo
// each other for every listed key.
constexpr std::array<std::string_view, ELEMENT_COUNT> KEYS{"ground",   "ground-top", "brick", "platform", "lift",
                                                           "kill-top", "kill",       "far",   "mid",      "near"};

LandscapeMapError error_at(LandscapeMapError::Kind kind, std::size_t line, std::string_view text) {
  return LandscapeMapError{kind, line, std::string(text)};
}

// The byte range of the first white-space character of the text: its start
// and its end; none when the text has none.
std::optional<std::pair<std::size_t, std::size_t>> first_white_space(std::string_view text) {
  // Stepping by the decoded length skips multi-byte characters whole. The returned end lets the
  // caller cut the text after a separator of any byte width.
  for (std::size_t at = 0; at < text.size();) {
    const auto d = scalars::text::decode(text, at);
    if (scalars::text::is_white_space(d.value)) return std::pair{at, at + d.length};
    at += d.length;
  }
  return std::nullopt;
}

}  // namespace

std::string_view name(Landscape landscape) { return NAMES[static_cast<std::size_t>(landscape)]; }

std::string_view description(Landscape landscape) {
  switch (landscape) {
    case Landscape::Haunted: return embedded::pixel_landscape_haunted();
    case Landscape::Snow: return embedded::pixel_landscape_snow();
    case Landscape::Factory: return embedded::pixel_landscape_factory();
    case Landscape::Space: return embedded::pixel_landscape_space();
    case Landscape::Jungle: return embedded::pixel_landscape_jungle();
    case Landscape::Beach: return embedded::pixel_landscape_beach();
    case Landscape::Castle: return embedded::pixel_landscape_castle();
  }
  // Reached only for a value outside the listed cases, which yields an empty view.
  return {};
}

std::string_view key(Element element) { return KEYS[static_cast<std::size_t>(element)]; }

std::optional<Element> element_of(std::string_view text) {
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    if (KEYS[i] == text) return static_cast<Element>(i);
  }
  return std::nullopt;
}

std::string LandscapeMapError::message() const {
  const std::string n = std::to_string(line);
  switch (kind) {
    case Kind::MissingColon: return "line " + n + ": expected `key: values`";
    case Kind::UnknownKey: return "line " + n + ": unknown key `" + text + "`";
    case Kind::InvalidValue: return "line " + n + ": `" + text + "` is not a valid value";
    case Kind::UnknownSheet: return "line " + n + ": no sheet is named `" + text + "`";
    case Kind::Repeated: return "line " + n + ": `" + text + "` is given twice";
  }
  return {};
}

// Needs exactly three white-space-separated words, each accepted by parse_int<std::uint8_t>. For
// example, "12 200 7" gives Rgb{12, 200, 7], while "12 200" or "12 200 7 9" fail with InvalidValue
// and the whole text. The loop stops at the first word that fails.
std::expected<Rgb, LandscapeMapError> color(std::string_view text, std::size_t line) {
  const auto words = scalars::text::split_white_space(text);
  std::array<std::uint8_t, 3> c{};
  bool ok = words.size() == 3;
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const auto v = scalars::number_text::parse_int<std::uint8_t>(words[i]);
    ok = v.has_value();
    if (ok) c[i] = *v;
  }
  if (!ok) return std::unexpected(error_at(LandscapeMapError::Kind::InvalidValue, line, text));
  return Rgb{c[0], c[1], c[2]};
}

std::expected<LandscapeMap, LandscapeMapError> LandscapeMap::parse(std::string_view text) {
  using K = LandscapeMapError::Kind;
  LandscapeMap map;
  // Only elements are tracked for repeats. A second `sky` line overwrites the first, and a
  // repeated sheet name adds another entry.
  std::array<bool, ELEMENT_COUNT> given{};
  // Counts blank lines too, so the numbers in errors match the line's position in the text.
  std::size_t number = 0;
  for (std::string_view line : scalars::text::split_lines(text)) {
    ++number;
    detail::KeyValue entry;
    const detail::LineShape shape = detail::read_key_value(line, entry);
    if (shape == detail::LineShape::Blank) continue;
    // This error carries no text, only the line number.
    if (shape == detail::LineShape::MissingColon) return std::unexpected(error_at(K::MissingColon, number, {}));
    const std::string_view k = entry.key;
    const std::string_view value = entry.value;
    if (k.starts_with("sheet ")) {
      // Skips the six characters of "sheet " and trims the name, but keeps the value untrimmed. A
      // repeated name appends a second entry, and lookups by name only ever reach the first one.
      map.sheets.push_back(SheetEntry{std::string(scalars::text::trim(k.substr(6))), std::string(value), {}});
    } else if (k.starts_with("key ")) {
      // Skips the four characters of "key ". Each key line appends one colour to the first sheet
      // with that name, so the colours keep the order of their lines.
      const std::string_view sheet_name = scalars::text::trim(k.substr(4));
      SheetEntry* entry = nullptr;
      for (auto& s : map.sheets) {
        if (s.name == sheet_name) {
          entry = &s;
          break;
        }
      }
      if (entry == nullptr) return std::unexpected(error_at(K::UnknownSheet, number, sheet_name));
      const auto c = color(value, number);
      if (!c) return std::unexpected(c.error());
      entry->keys.push_back(*c);
    } else if (k == "sky") {
      const auto c = color(value, number);
      if (!c) return std::unexpected(c.error());
      map.sky = *c;
    } else if (const auto element = element_of(k)) {
      const auto slot = static_cast<std::size_t>(*element);
      if (given[slot]) return std::unexpected(error_at(K::Repeated, number, k));
      // An element value is a sheet name, one white-space character, then four integers. For
      // example, "tiles 0 16 32 16" gives sheet "tiles" and Region{"tiles", 0, 16, 32, 16}.
      const auto space = first_white_space(value);
      if (value.empty() || !space) return std::unexpected(error_at(K::InvalidValue, number, value));
      const std::string_view sheet_name = value.substr(0, space->first);
      if (map.sheet(sheet_name) == nullptr) return std::unexpected(error_at(K::UnknownSheet, number, sheet_name));
      const std::string_view rest = value.substr(space->second);
      const auto words = scalars::text::split_white_space(rest);
      std::array<std::size_t, 4> v{};
      bool ok = words.size() == 4;
      for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto n = scalars::number_text::parse_int<std::size_t>(words[i]);
        ok = n.has_value();
        if (ok) v[i] = *n;
      }
      // A wrong word count or a bad number reports only the part after the sheet name.
      if (!ok) return std::unexpected(error_at(K::InvalidValue, number, rest));
      // The last two numbers must be nonzero, while the first two may be zero. This error reports
      // the whole value.
      if (v[2] == 0 || v[3] == 0) return std::unexpected(error_at(K::InvalidValue, number, value));
      // Set only after every check has passed, so a failed line never marks its element as given.
      given[slot] = true;
      map.elements.emplace_back(*element, Region{std::string(sheet_name), v[0], v[1], v[2], v[3]});
    } else {
      return std::unexpected(error_at(K::UnknownKey, number, k));
    }
  }
  // Elements that never appear are simply absent, and region returns nullopt for them.
  return map;
}

std::optional<Region> LandscapeMap::region(Element element) const {
  for (const auto& [e, r] : elements) {
    if (e == element) return r;
  }
  return std::nullopt;
}

const SheetEntry* LandscapeMap::sheet(std::string_view sheet_name) const {
  for (const auto& s : sheets) {
    if (s.name == sheet_name) return &s;
  }
  return nullptr;
}

std::vector<const SheetEntry*> LandscapeMap::first_sheets() const {
  std::vector<const SheetEntry*> first;
  for (const auto& s : sheets) {
    // sheet returns the first entry with a name, so this keeps s only when no earlier entry shares
    // its name.
    if (sheet(s.name) == &s) first.push_back(&s);
  }
  return first;
}

}  // namespace zorv_pixel::art::landscape::map
