/*
 * Paints the menus for one frame. draw wraps the App, the view and the time in a MenuContext,
 * hands it to the painter for the App's current phase, then lays the transition curtain over
 * whatever was painted. The fight phases paint nothing here. overlay_rows and portrait_extent pass
 * fixed labels and portrait sizes on to callers.
 */
#include "zorv_pixel/menu.hpp"

#include <algorithm>

#include "scalars/convert.hpp"
#include "zorv_pixel/menu/overlays.hpp"
#include "zorv_pixel/menu/pages.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/practice.hpp"

namespace zorv_pixel::menu {

namespace {

using zorv_core::flow::Phase;

constexpr paint::Rgba CURTAIN{14, 10, 30, 255};

void page(renderer::Canvas& canvas, const MenuContext& context) {
  switch (context.app.phase) {
    case Phase::Boot: return pages::boot(canvas, context);
    case Phase::Gag: return pages::gag(canvas, context);
    case Phase::Title: return pages::title(canvas, context);
    case Phase::Lobby: return pages::lobby(canvas, context);
    case Phase::CharacterSelect: return pages::character_select(canvas, context);
    case Phase::WorldSelect: return pages::world_select(canvas, context);
    case Phase::Settings: return pages::settings(canvas, context);
    case Phase::Tutorial: return practice::tutorial(canvas, context);
    case Phase::Talk: return overlays::talk(canvas, context);
    // A running fight: the view drew the interface; only a curtain is added.
    case Phase::Intro:
    case Phase::Fighting:
    case Phase::Rush:
    case Phase::Knockout: return;
    case Phase::Paused: return overlays::paused(canvas, context);
    case Phase::Results: return overlays::results(canvas, context);
    case Phase::Verdict: return overlays::verdict(canvas, context);
    case Phase::Continue: return overlays::continue_screen(canvas, context);
    case Phase::Ending: return overlays::ending(canvas, context);
    case Phase::Credits: return overlays::credits(canvas, context);
  }
}

}  // namespace

void draw(renderer::Canvas& canvas, const zorv_core::app::App& app, const view::View& view, float time) {
  // The curtain comes last, so it covers the page.
  page(canvas, MenuContext{app, view, time});
  if (app.transition) curtain(canvas, app.transition->cover());
}

void curtain(renderer::Canvas& canvas, float cover) {
  // The panels' width; a negative or NaN cover gives none.
  const std::int32_t c = std::max(scalars::saturate<std::int32_t>(cover * 320.0f * 0.5f), 0);
  if (c < 1) return;
  paint::fill(canvas, {0, 0, c, FRAME_HEIGHT}, CURTAIN);
  paint::fill(canvas, {FRAME_WIDTH - c, 0, c, FRAME_HEIGHT}, CURTAIN);
  // At 160 the panels touch and there is no gap left for teeth.
  if (c > 159) return;
  // Sawtooth inner edges: each panel reaches one pixel further into the
  // gap on the first row of every four and four pixels on the last.
  for (std::int32_t y = 0; y < FRAME_HEIGHT; ++y) {
    const std::int32_t reach = y % 4 + 1;
    paint::fill(canvas, {c, y, reach, 1}, CURTAIN);
    // Mirrors the left teeth. With c = 80 and y = 3, a reach of 4 fills columns 80..83 on the left
    // and 236..239 on the right, where the right panel starts at 240.
    paint::fill(canvas, {FRAME_WIDTH - 1 - c - (reach - 1), y, reach, 1}, CURTAIN);
  }
}

std::array<std::string_view, 5> overlay_rows() {
  // "Quit to Title" appears twice, at indices 2 and 4.
  return {"Resume", "Restart Match", "Quit to Title", "Continue", "Quit to Title"};
}

portrait::Extent portrait_extent(zorv_core::roster::CharacterKind kind, std::uint32_t scale) {
  return portrait::extent(kind, scale);
}

}  // namespace zorv_pixel::menu
