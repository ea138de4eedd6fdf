#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "zorv_core/flow.hpp"

// Where the clickable parts of each menu screen lie on the 1280 x 720
// virtual screen (x to the right, y downward) and what a click there
// selects. The menu logic follows the mouse pointer and moves between the
// title buttons with it; the front-ends draw their buttons at the same
// places. Everything here is a pure function of its arguments.
namespace zorv_core::layout {

// An axis-aligned rectangle by its top-left corner and size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  // The point lies inside or on an edge. A NaN coordinate lies nowhere.
  bool contains(float px, float py) const;

  // The centre point.
  float centre_x() const;
  float centre_y() const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// What a hit area selects.
namespace target {

// A menu row or button: selecting it moves the menu row to `index`.
struct Row {
  std::size_t index = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// A tile 0..7 of the fighter grid (a tile's number is its fighter kind's).
struct Character {
  std::size_t tile = 0;
  friend bool operator==(const Character&, const Character&) = default;
};

// An area chip of the world select.
struct Area {
  std::size_t world = 0;
  std::size_t area = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

// The difficulty bar of the character screen (menu row DIFFICULTY_ROW).
struct Difficulty {
  friend bool operator==(const Difficulty&, const Difficulty&) = default;
};

// The start button of the character screen (menu row START_ROW).
struct Start {
  friend bool operator==(const Start&, const Start&) = default;
};

}  // namespace target

using Target = std::variant<target::Row, target::Character, target::Area, target::Difficulty,
                            target::Start>;

// The character screen's rows: 0 the grid, then the difficulty bar and the
// start button.
inline constexpr std::size_t DIFFICULTY_ROW = 1;
inline constexpr std::size_t START_ROW = 2;

inline constexpr std::size_t TITLE_BUTTON_COUNT = 7;
inline constexpr std::size_t WORLD_CARD_COUNT = 4;
// The settings screen shows this many of its value rows at once, then the
// back row.
inline constexpr std::size_t SETTINGS_WINDOW = 5;
inline constexpr std::size_t SETTINGS_BACK_ROW = 14;

// One clickable rectangle and what it selects.
struct HitArea {
  Rect rect;
  Target target;

  friend bool operator==(const HitArea&, const HitArea&) = default;
};

// The title screen's button i, 0..6: "Arcade", "Versus", "Training",
// "How to Play", "Settings", "Credits", "Quit".
Rect title_button(std::size_t i);

// All seven title buttons in row order, for moving between them by direction.
std::array<Rect, TITLE_BUTTON_COUNT> title_buttons();

// The world select's card i, 0..3.
Rect world_card(std::size_t i);

// The hit areas of a screen in the order they are tried (the first hit
// wins). `settings_scroll` is the first settings row in view; it matters
// only on the settings screen. Screens without pointer targets give none.
std::vector<HitArea> targets(flow::Phase phase, flow::Mode mode, std::size_t settings_scroll);

// The target of the first area that contains the point, if any.
std::optional<Target> first_hit(std::span<const HitArea> areas, float px, float py);

// The target under the point on a screen: `first_hit` of `targets`.
std::optional<Target> target_at(flow::Phase phase, flow::Mode mode, std::size_t settings_scroll,
                                float px, float py);

// A direction of cursor movement, in the order the menu logic applies them.
enum class Direction : std::uint8_t { Up, Down, Left, Right };

// The rectangle that a move from `rects[current]` in `direction` reaches:
// the nearest one lying that way, preferring those straight ahead over
// those to the side; on equal standing the lower index. None when nothing
// lies that way or `current` is outside the list.
std::optional<std::size_t> neighbor(std::span<const Rect> rects, std::size_t current,
                                    Direction direction);

// The row 0..3 of the practice's pause menu under the point, if any.
std::optional<std::size_t> practice_pause_row_at(float px, float py);

}  // namespace zorv_core::layout
