#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_core/input.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_core/tutorial/observe.hpp"

// How to Play: the lesson runner that the practice steps once per fixed
// step, and what the tutorial screen shows of it.
namespace zorv_core::tutorial {

using lesson::Lesson;
using observe::Observation;

// What a tutorial operation reports.
struct LessonEvent {
  enum class Kind : std::uint8_t {
    Completed,  // the lesson was just done or skipped; its celebration starts
    Started,    // the celebration is over and this lesson is now current
    Ended,      // the player confirmed the last page
  };
  Kind kind = Kind::Ended;
  Lesson lesson;  // the lesson of Completed and Started

  static LessonEvent completed(Lesson l) { return {Kind::Completed, l}; }
  static LessonEvent started(Lesson l) { return {Kind::Started, l}; }
  static LessonEvent ended() { return {Kind::Ended, Lesson{}}; }

  friend bool operator==(const LessonEvent&, const LessonEvent&) = default;
};

// One action's keys as the lesson shows them.
struct KeyHint {
  input::KeyAction action = input::KeyAction::Left;
  std::string_view label;  // the action's label
  std::string keys;        // its keys, " / " between them

  friend bool operator==(const KeyHint&, const KeyHint&) = default;
};

// What the tutorial screen draws.
struct View {
  std::vector<KeyHint> hints;
  std::string skip_keys;
  std::string back_keys;
  std::vector<Lesson> passed;  // the lessons before the current position
  std::string_view title;
  std::string_view text;
  std::size_t index = 0;
  std::size_t total = lesson::LESSON_COUNT;
  float progress = 0.0f;  // 0..1, the held share of a timed rule
  float cheer = 0.0f;     // 0..1, the share left of the celebration
  std::uint8_t stage = 0;
};

// The lesson runner, a plain value.
struct Tutorial {
  static constexpr float CHEER = 0.9f;  // seconds of celebration

  std::size_t index = 0;    // position in the lesson order; LAST_PAGE is the last page
  float hold_time = 0.0f;   // seconds the rule has held without a break
  float cheer_time = 0.0f;  // seconds left of the celebration; 0 when none
  bool armed = false;       // the rule has been false once since the lesson began

  // A runner at a position, neither holding, celebrating nor armed.
  static Tutorial at(std::size_t position);

  Lesson lesson() const;
  // 1 while celebrating, else 0 before the last page and 2 on it.
  std::uint8_t stage() const;
  // The held share of the rule for Move, Run and Slide onto a wall; 0 for
  // the others.
  float progress() const;

  // Once per practice step with that step's observation.
  std::optional<LessonEvent> update(const Observation& observation, float dt);
  // Counts the current lesson as done (before the last page and outside a
  // celebration); it advances by the celebration as usual.
  std::optional<LessonEvent> skip();
  // Leaves the last page; nothing before it.
  std::optional<LessonEvent> confirm();

  // The screen's content, with gamepad key names when `pad` is true.
  View view(bool pad) const;

  friend bool operator==(const Tutorial&, const Tutorial&) = default;
};

}  // namespace zorv_core::tutorial
