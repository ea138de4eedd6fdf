#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Watch mode: a local party of computers alone is watched rather than
// played. The viewer picks the speed and the camera, and the party fights
// rounds until one side reaches the win target.
namespace zorv_core::spectate {

// The watch speeds as the screens show them; the speed index picks one.
inline constexpr std::array<std::string_view, 4> SPEED_LABELS{"0.5x", "1x", "2x", "4x"};
// The camera modes: frame every fighter, follow fighter 0, follow fighter 1.
inline constexpr std::array<std::string_view, 3> CAMERA_LABELS{"Both", "CPU 1", "CPU 2"};
// Shown before the win target: "First to 3".
inline constexpr std::string_view TARGET_PREFIX = "First to ";

inline constexpr std::uint8_t MAX_SPEED = 3;
inline constexpr std::uint8_t CAMERA_COUNT = 3;
inline constexpr std::uint8_t MAX_TARGET = 5;

// What one watched round adds to the record.
struct Round {
  float match_clock = 0.0f;                  // seconds of fighting
  std::array<std::uint32_t, 2> best_combo{};  // the round's best combos of fighters 0 and 1
};

struct Spectate {
  std::array<std::uint32_t, 2> best_combo{};  // fighters 0 and 1, over the rounds
  float time = 0.0f;                          // fighting time over the rounds
  std::array<std::uint8_t, 2> wins{};         // rounds won by fighter 0 / by any other
  std::uint8_t target = 3;                    // wins that end the rounds, 1..5
  std::uint8_t speed = 1;                     // index into SPEED_LABELS
  std::uint8_t camera = 0;                    // index into CAMERA_LABELS
  // Every round recorded in this run, over rematches and new parties: the
  // number a round's match seeds its generator with, so that no watched
  // round replays an earlier one.
  std::uint32_t rounds_watched = 0;

  // Counts a round for fighter 0's side, or for the other side when `other`
  // is set; true when that side has reached the target.
  bool record_round(const Round& round, bool other);

  // Steps the target by delta, cycling through 1..5.
  void cycle_rounds(int delta);

  // A rematch or a new party from the lobby: the rounds start over; the
  // target, the speed and the count of rounds watched stay.
  void clear_rounds();

  friend bool operator==(const Spectate&, const Spectate&) = default;
};

}  // namespace zorv_core::spectate
