#pragma once

// Pieces that the results, continue, verdict and pause overlays share.

#include <cstddef>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::overlays::parts {

// An arcade run is under way in the Arcade mode.
bool in_arcade_run(const zorv_core::app::App& app);

// Where the menu logic places row `row`'s button on the phase's screen (the
// same rectangle the pointer hits).
widgets::Rect button_rect(zorv_core::flow::Phase phase, zorv_core::flow::Mode mode, std::size_t row);

// A pixel button with its label shown upper-cased.
void button(vellum::GlCanvas& canvas, const text::Fonts& fonts, const widgets::Rect& rect, std::string_view label,
            const widgets::ButtonLook& look);

// The gold band behind a headline across the top of the screen, and the
// headline on it.
void title_band(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::string_view headline);

// The dark panel between the result cards, and one of its rows: the label
// on the left, the value in gold on the right.
void stats_panel(vellum::GlCanvas& canvas);
void stat_row(vellum::GlCanvas& canvas, const text::Fonts& fonts, float y, std::string_view label,
              std::string_view value);

}  // namespace zorv_vector::ui::overlays::parts
