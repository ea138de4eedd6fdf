/*
 * Maps the four fighter states to text keys and display names, and holds FrameMap, a list of frame
 * indices for each state. parse reads `state: indices` lines and stops at the first bad one with a
 * one-based line number; load reads a file and hands its text to parse. from_frames guesses a map
 * from frame sizes alone. validate checks every index against a sheet's frame count, and to_text
 * writes the lists back out. MapError carries a kind plus only the fields that kind's message
 * reads.
 */
#include "zorv_pixel/state.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "detail/files.hpp"
#include "detail/key_value.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace zorv_pixel::state {

namespace {

// Indexed by a FighterState's underlying value, so the enum's first four values must follow this
// order; from_name returns STATES[i] for a match on KEYS[i], so STATES must list the states in
// this same order.
constexpr std::array<std::string_view, 4> KEYS{"idle", "running", "jumping", "attacking"};
constexpr std::array<std::string_view, 4> DEBUG_NAMES{"Idle", "Running", "Jumping", "Attacking"};

// Builds an error with only a kind and a one-based line number; callers fill text or state
// afterward for the kinds whose messages use them.
MapError at_line(MapError::Kind kind, std::size_t line) {
  MapError e;
  e.kind = kind;
  e.line = line;
  return e;
}

// The lines of a text cut at each line feed, one carriage return before the
// feed dropped; unlike split_lines, a text ending in a feed has no empty line
// after it, and every line keeps its number.
std::vector<std::string_view> lines_of(std::string_view text) { return scalars::text::split_lines(text); }

}  // namespace

std::string_view key(FighterState state) { return KEYS[static_cast<std::size_t>(state)]; }
std::string_view debug_name(FighterState state) { return DEBUG_NAMES[static_cast<std::size_t>(state)]; }

std::optional<FighterState> from_name(std::string_view text) {
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    if (KEYS[i] == text) return STATES[i];
  }
  return std::nullopt;
}

// Each kind reads only its own fields: text for Io, UnknownState and InvalidIndex, state for
// DuplicateState, and state, index and frame_count for IndexOutOfRange. Io and IndexOutOfRange
// messages leave out the line number, and a kind outside the enumerators gives an empty string.
std::string MapError::message() const {
  const std::string n = std::to_string(line);
  switch (kind) {
    case Kind::Io: return "cannot read frame map: " + text;
    case Kind::MissingColon: return "line " + n + ": expected `state: indices`";
    case Kind::UnknownState: return "line " + n + ": unknown state `" + text + "`";
    case Kind::DuplicateState: return "line " + n + ": state `" + std::string(key(state)) + "` defined twice";
    case Kind::InvalidIndex: return "line " + n + ": `" + text + "` is not a frame index";
    case Kind::IndexOutOfRange:
      return "state `" + std::string(key(state)) + "`: frame index " + std::to_string(index) +
             " out of range (sheet has " + std::to_string(frame_count) + " frames)";
  }
  return {};
}

// Only a read failure has an underlying cause to hand on, the text that read_text returned.
std::optional<std::string> MapError::source() const {
  if (kind == Kind::Io) return text;
  return std::nullopt;
}

// Stops at the first bad line. States absent from the text keep the lists of a default FrameMap,
// and a state written with no indices is marked seen with an empty list. Indices are not checked
// against any sheet here; validate does that.
std::expected<FrameMap, MapError> FrameMap::parse(std::string_view text) {
  FrameMap map;
  std::array<bool, 4> seen{};
  // Blank lines are counted too, so reported numbers match the text's own lines.
  std::size_t number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    detail::KeyValue entry;
    const detail::LineShape shape = detail::read_key_value(line, entry);
    if (shape == detail::LineShape::Blank) continue;
    if (shape == detail::LineShape::MissingColon) return std::unexpected(at_line(MapError::Kind::MissingColon, number));
    const std::string_view name = entry.key;
    const auto state = from_name(name);
    if (!state) {
      MapError e = at_line(MapError::Kind::UnknownState, number);
      e.text = std::string(name);
      return std::unexpected(e);
    }
    const auto slot = static_cast<std::size_t>(*state);
    // A repeated key is rejected even when both lines list the same indices.
    if (seen[slot]) {
      MapError e = at_line(MapError::Kind::DuplicateState, number);
      e.state = *state;
      return std::unexpected(e);
    }
    seen[slot] = true;
    std::vector<std::size_t> indices;
    for (std::string_view word : scalars::text::split_white_space(entry.value)) {
      const auto value = scalars::number_text::parse_int<std::size_t>(word);
      if (!value) {
        MapError e = at_line(MapError::Kind::InvalidIndex, number);
        e.text = std::string(word);
        return std::unexpected(e);
      }
      indices.push_back(*value);
    }
    map.lists_[slot] = std::move(indices);
  }
  return map;
}

std::expected<FrameMap, MapError> FrameMap::load(const std::filesystem::path& path) {
  auto text = detail::read_text(path);
  if (!text) {
    MapError e;
    e.kind = MapError::Kind::Io;
    e.text = text.error();
    return std::unexpected(e);
  }
  return parse(*text);
}

// Frames more than 64 wide, or shorter than 24 or taller than 64, are skipped; the rest fill idle,
// running, jumping and attacking in turn with 1, 4, 2 and 4 frames. With frame 0 too short and
// frames 1 to 11 fitting, idle gets 1, running 2 to 5, jumping 6 and 7, attacking 8 to 11, and
// then the loop ends. A sheet with fewer fitting frames leaves the later states short or empty.
FrameMap FrameMap::from_frames(const std::vector<sprite::Frame>& frames) {
  constexpr std::array<std::size_t, 4> COUNTS{1, 4, 2, 4};
  FrameMap map;
  std::size_t state = 0;
  for (std::size_t i = 0; i < frames.size() && state < 4; ++i) {
    const sprite::Frame& f = frames[i];
    if (f.height < 24 || f.height > 64 || f.width > 64) continue;
    map.lists_[state].push_back(i);
    if (map.lists_[state].size() == COUNTS[state]) ++state;
  }
  return map;
}

// Reports the first index at or past frame_count, scanning states in STATES order; indices are
// zero-based, so with 12 frames an index of 12 fails, and a frame_count of 0 fails any index.
std::expected<void, MapError> FrameMap::validate(std::size_t frame_count) const {
  for (FighterState state : STATES) {
    for (std::size_t index : get(state)) {
      if (index >= frame_count) {
        MapError e;
        e.kind = MapError::Kind::IndexOutOfRange;
        e.state = state;
        e.index = index;
        e.frame_count = frame_count;
        return std::unexpected(e);
      }
    }
  }
  return {};
}

// Writes one line per state, empty lists included, so a state with no frames still appears as
// `jumping:`, and one with frames as, e.g., `running: 1 2 3 4`.
std::string FrameMap::to_text() const {
  std::string out;
  for (FighterState state : STATES) {
    out += key(state);
    out += ':';
    for (std::size_t index : get(state)) {
      out += ' ';
      out += std::to_string(index);
    }
    out += '\n';
  }
  return out;
}

}  // namespace zorv_pixel::state
