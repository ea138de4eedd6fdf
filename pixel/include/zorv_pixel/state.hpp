#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_pixel/sprite.hpp"

// The four animation states of a sheet fighter and the frame map that lists
// the sheet frames of each, with its small text format:
//   idle: 0
//   running: 1 2 3 4
// one "state: indices" line per state, "#" starting a comment.
namespace zorv_pixel::state {

enum class FighterState : std::uint8_t { Idle = 0, Running = 1, Jumping = 2, Attacking = 3 };

inline constexpr std::array<FighterState, 4> STATES{FighterState::Idle, FighterState::Running,
                                                    FighterState::Jumping, FighterState::Attacking};

// The state's key in the text format: "idle", "running", "jumping", "attacking".
std::string_view key(FighterState state);
// The debug name: "Idle", "Running", "Jumping", "Attacking".
std::string_view debug_name(FighterState state);
// The state whose key is exactly the text.
std::optional<FighterState> from_name(std::string_view text);

struct MapError {
  enum class Kind : std::uint8_t { Io, MissingColon, UnknownState, DuplicateState, InvalidIndex, IndexOutOfRange };
  Kind kind = Kind::Io;
  std::size_t line = 0;         // 1-based; every line counts
  std::string text;             // Io: the system's text; UnknownState: the key; InvalidIndex: the word
  FighterState state = FighterState::Idle;  // DuplicateState, IndexOutOfRange
  std::size_t index = 0;        // IndexOutOfRange
  std::size_t frame_count = 0;  // IndexOutOfRange

  std::string message() const;
  // The system's text for Io; none otherwise.
  std::optional<std::string> source() const;
  friend bool operator==(const MapError&, const MapError&) = default;
};

// The frame indices of each state, in the order shown.
class FrameMap {
 public:
  FrameMap() = default;

  static std::expected<FrameMap, MapError> parse(std::string_view text);
  // Reads the whole file as UTF-8 text, then parses it.
  static std::expected<FrameMap, MapError> load(const std::filesystem::path& path);
  // The default map guessed from a sheet's frames: of the frames of fighter
  // size (24 to 64 high, at most 64 wide), the first goes to idle, the next
  // four to running, two to jumping and four to attacking.
  static FrameMap from_frames(const std::vector<sprite::Frame>& frames);

  void set(FighterState state, std::vector<std::size_t> indices) {
    lists_[static_cast<std::size_t>(state)] = std::move(indices);
  }
  const std::vector<std::size_t>& get(FighterState state) const { return lists_[static_cast<std::size_t>(state)]; }

  // IndexOutOfRange for the first index not below frame_count, states in
  // order, each list from its start.
  std::expected<void, MapError> validate(std::size_t frame_count) const;

  // The text format: one "key:" line per state, each index after a space.
  std::string to_text() const;

  friend bool operator==(const FrameMap&, const FrameMap&) = default;

 private:
  std::array<std::vector<std::size_t>, 4> lists_;
};

}  // namespace zorv_pixel::state
