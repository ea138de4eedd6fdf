#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "zorv_core/tutorial.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/paint.hpp"

// The How to Play screen: the live practice arena with the lesson
// overlays, or the tutorial's pause menu over it.
namespace zorv_pixel::menu::practice {

using paint::Rect;

// The screen of the Tutorial phase: a "Loading..." card until the App has
// a practice; then the arena seen from the practice's camera at 12 pixels a
// tile (sky, tiles, projectiles, the partner and the player), and over it
// the lesson overlays or, while the tutorial is paused, its pause menu.
void tutorial(renderer::Canvas& canvas, const MenuContext& context);

// The arena's world-to-screen mapping: a point in tiles to its pixel, the
// camera centre on pixel (160, 88).
paint::Point screen_point(float x, float y, float camera_x, float camera_y);

// What the lessons paint over the arena, `view` being the tutorial's lesson
// view: the speed bar of the running lessons, then the header with its
// prompts and progress bar and the done flash, or the closing reading card.
void lesson_overlays(renderer::Canvas& canvas, const MenuContext& context, const zorv_core::tutorial::View& view);
// The tutorial's pause menu over the dimmed arena.
void pause_menu(renderer::Canvas& canvas, const MenuContext& context);

// ---- Layout, for checks of what the screen draws ----

// A named rectangle of the screen's layout.
using LayoutBox = std::pair<std::string_view, Rect>;

// The pause panel, each of its four rows as a selected button, the hint bar.
std::vector<LayoutBox> pause_boxes();
// The reading card's panel and the footer of its prompts.
std::vector<LayoutBox> reading_boxes();
// The lesson header for the view's text and hints.
std::vector<LayoutBox> teaching_boxes(const zorv_core::tutorial::View& view);
// The width of each key hint, label and key cap together, in hint order.
std::vector<std::int32_t> key_row(const zorv_core::tutorial::View& view);

}  // namespace zorv_pixel::menu::practice
