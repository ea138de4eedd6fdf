#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "zorv_core/input.hpp"
#include "zorv_core/tutorial/observe.hpp"

// The 21 lessons of How to Play: what each says, which keys it shows and
// when it counts as done.
namespace zorv_core::tutorial::lesson {

inline constexpr std::size_t LESSON_COUNT = 21;
// The position of the last page, which is left with Confirm.
inline constexpr std::size_t LAST_PAGE = 20;

// One lesson, 0..20.
struct Lesson {
  std::uint8_t id = 0;

  std::string_view title() const;
  std::string_view text() const;
  // The actions whose keys the lesson shows, in order.
  std::span<const input::KeyAction> hints() const;

  // How long the rule must hold without a break: 0.25 s for Move and Slide
  // onto a wall, 0.4 s for Run, 0 for the others.
  float hold() const;
  // The rule must have been false once since the lesson began before it can
  // count (Move, Run, Slide onto a wall, Wall-run): holding a direction, or
  // already clinging, when the lesson appears does not pass it.
  bool arms() const;

  // The completion rule for one step's observation; the last page never.
  bool done_by(const observe::Observation& observation) const;

  // The practice shows the training dummy in this lesson (Attack to
  // Teleport, except Spin hammer).
  bool has_dummy() const;
  // The dummy walks up and swings as a sparring partner (Guard).
  bool sparring() const;

  friend bool operator==(const Lesson&, const Lesson&) = default;
};

inline constexpr Lesson MOVE{0};
inline constexpr Lesson RUN{1};
inline constexpr Lesson JUMP{2};
inline constexpr Lesson HIGH_JUMP{3};
inline constexpr Lesson DOUBLE_JUMP{4};
inline constexpr Lesson DASH{5};
inline constexpr Lesson SALTO{6};
inline constexpr Lesson SLIDE_ONTO_WALL{7};
inline constexpr Lesson WALL_RUN{8};
inline constexpr Lesson WALL_JUMP{9};
inline constexpr Lesson DROP_THROUGH{10};
inline constexpr Lesson ATTACK{11};
inline constexpr Lesson COMBO{12};
inline constexpr Lesson LAUNCHER{13};
inline constexpr Lesson SPIN_HAMMER{14};
inline constexpr Lesson PURSUE{15};
inline constexpr Lesson SPECIAL{16};
inline constexpr Lesson SUPER{17};
inline constexpr Lesson GUARD{18};
inline constexpr Lesson TELEPORT{19};
inline constexpr Lesson LOCAL_PARTY{20};

// The order in which the lessons are taught: position i holds lesson i.
inline constexpr std::array<Lesson, LESSON_COUNT> ORDER = {
    Lesson{0},  Lesson{1},  Lesson{2},  Lesson{3},  Lesson{4},  Lesson{5},  Lesson{6},
    Lesson{7},  Lesson{8},  Lesson{9},  Lesson{10}, Lesson{11}, Lesson{12}, Lesson{13},
    Lesson{14}, Lesson{15}, Lesson{16}, Lesson{17}, Lesson{18}, Lesson{19}, Lesson{20},
};

// The lesson at a position of the order; positions past the end give the
// last page.
Lesson at(std::size_t position);

}  // namespace zorv_core::tutorial::lesson
