#include <algorithm>
#include <variant>

#include "zorv_core/app.hpp"
#include "zorv_core/layout.hpp"

// The mouse pointer over the menu screens: hovering a button or tile moves
// the cursor to it, and a click confirms it (or steps the difficulty bar, or
// picks an area chip).
namespace zorv_core::app {

namespace {

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

}  // namespace

void App::follow_pointer(intent::MenuInput& input) {
  const bool moved = pointer_moved;
  const bool clicked = pointer_clicked;
  pointer_moved = false;
  pointer_clicked = false;
  if (!pointer || !(moved || clicked)) return;

  const auto hit = layout::target_at(phase, mode, settings_scroll, pointer->first, pointer->second);
  if (!hit) return;

  // Moves the highlight to a row; the boot card's one row never moves.
  const auto select_row = [&](std::size_t row) {
    if (phase != Phase::Boot && menu_row != row) {
      menu_row = row;
      sound(SOUND_MOVE);
    }
  };

  std::visit(Visit{
                 [&](const layout::target::Character& t) {
                   if (choosing_rival && t.tile == roster::tile(player_kind)) return;  // not even the click
                   if (menu_row != GRID_ROW || cursor != t.tile) {
                     take_tile(t.tile);
                     sound(SOUND_MOVE);
                   }
                   if (clicked) input.confirm = true;
                 },
                 [&](const layout::target::Row& t) {
                   select_row(t.index);
                   if (clicked) input.confirm = true;
                 },
                 [&](const layout::target::Difficulty&) {
                   select_row(DIFFICULTY_ROW);
                   if (clicked) input.right = true;
                 },
                 [&](const layout::target::Start&) {
                   select_row(START_ROW);
                   if (clicked) input.confirm = true;
                 },
                 [&](const layout::target::Area& t) {
                   select_row(t.world);
                   if (clicked) {
                     area = world::AreaRef{std::min<std::size_t>(t.world, 3), std::min<std::size_t>(t.area, 3)};
                     sound(SOUND_CHANGE);
                   }
                 },
             },
             *hit);
}

}  // namespace zorv_core::app
