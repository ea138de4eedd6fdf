#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "zorv_core/app.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/view.hpp"

// The pixel style's screens outside the match itself, painted on the
// processor into the 320 x 176 menu frame as a pure function of the App,
// the pixel view and the running time. `draw` paints the page or overlay of
// the App's phase, then the curtain of a running fade.
//
// What the frame holds when `draw` is called: during a match's Intro,
// Fighting, Rush and Knockout the transparent interface layer as the view
// drew it (no page is painted, only the curtain); during a match's Talk,
// Paused, Results, Verdict and Continue the reduced match picture, which
// the overlay paints over; otherwise an opaque dark violet.
namespace zorv_pixel::menu {

// What every page and overlay paints from.
struct MenuContext {
  const zorv_core::app::App& app;
  const view::View& view;
  float time = 0.0f;  // seconds of running time: drives every animation
};

// The size of the menu frame.
inline constexpr std::int32_t FRAME_WIDTH = 320;
inline constexpr std::int32_t FRAME_HEIGHT = 176;

// Paints the App's page and the curtain; never fails.
void draw(renderer::Canvas& canvas, const zorv_core::app::App& app, const view::View& view, float time);

// The fade's curtain at a cover of 0..1: two dark panels closing in from the
// left and right edges of the 320-wide frame with sawtooth inner edges,
// meeting at the centre at cover 1.
void curtain(renderer::Canvas& canvas, float cover);

// The rows of the pause menu ("Resume", "Restart Match", "Quit to Title")
// followed by those of the continue screen ("Continue", "Quit to Title").
std::array<std::string_view, 5> overlay_rows();

// A portrait's box in pixels at the given scale.
portrait::Extent portrait_extent(zorv_core::roster::CharacterKind kind, std::uint32_t scale);

}  // namespace zorv_pixel::menu
