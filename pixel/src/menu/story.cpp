// The two screens that close an arcade ladder: the champion's ending and
// the rolling credits.
#include <array>
#include <cmath>

#include "detail.hpp"
#include "overlay_kit.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/credits.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/overlays.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace zorv_pixel::menu::overlays {

namespace {

using kit::ShortText;
using paint::Canvas;

constexpr widgets::HintEntry CREDITS_HINTS[] = {{widgets::Prompt::Confirm, "Title"}};

// Both screens stand on the first landscape, whatever was last played.
void landscape(Canvas& canvas, float time) {
  // Always landscape 0 at scale 1, darkened by a black layer of alpha 50.
  scenery::scenery(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, 0, time, 1.0f);
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, kit::black(50));
}

// The run's losses and the cleared ladders on a dark strip.
void totals(Canvas& canvas, const App& app) {
  ShortText text;
  // Losses count only during an arcade run; clears come from the save data.
  text << "Losses: " << std::int64_t{in_arcade_run(app) ? app.continues : 0u}
       << "    Clears: " << std::int64_t{app.save.clears};
  const std::int32_t w = detail::text_w(text);
  // The strip is 16 pixels wider than the text and both are centred on x 160.
  widgets::strip(canvas, {160 - (w + 16) / 2, 40, w + 16, 13});
  kit::outlined(canvas, {160 - w / 2, 43}, text);
}

}  // namespace

std::string_view closing_line(CharacterKind kind) {
  const auto& lines = zorv_core::arcade::ENDING_LINES;
  // Chooses a line by the fighter's roster tile modulo the number of lines, so kinds share lines
  // when there are more tiles than lines.
  return lines[zorv_core::roster::tile(kind) % lines.size()];
}

void ending(renderer::Canvas& canvas, const MenuContext& context) {
  const App& app = context.app;
  const float t = context.time;
  landscape(canvas, t);
  // The banner bobs up to 2 rows up and down, rounded to whole rows.
  const auto bob = scalars::saturate<std::int32_t>(scalars::round(2.0f * std::sin(2.0f * t)));
  widgets::banner(canvas, 22 + bob, "LADDER CLEARED!", kit::BAND_GOLD, 2);
  const CharacterKind kind = app.player_kind;
  portrait::standing(canvas, kind, {160, 98}, 2, false, t);
  totals(canvas, app);
  // Characters revealed grow with time in the phase at the talk speed, so the line types itself
  // out.
  const auto reveal =
      scalars::saturate<std::size_t>(app.phase_time * zorv_core::flow::Talk::CHARS_PER_SECOND);
  dialogue(canvas, t, zorv_core::roster::tile(kind), zorv_core::roster::name(kind), closing_line(kind), reveal, false);
}

void credits(renderer::Canvas& canvas, const MenuContext& context) {
  const float t = context.time;
  landscape(canvas, t);
  paint::blend_rect(canvas, {0, 0, FRAME_WIDTH, FRAME_HEIGHT}, kit::black(70));
  // The credits rise 18 pixels a second.
  const auto scroll = scalars::saturate<std::int64_t>(context.app.phase_time * 18.0f);
  // Row 0 is the title logo's, the credit lines follow it.
  const auto& credits = zorv_core::credits::LINES;
  // Row 0 is the logo and row k ≥ 1 is credit line k - 1, so the loop runs to size inclusive; each
  // row starts 180 + 14k - scroll, e.g. the logo reaches top 0 after 10 seconds.
  for (std::size_t k = 0; k <= credits.size(); ++k) {
    const std::int64_t top = 180 + 14 * static_cast<std::int64_t>(k) - scroll;
    // Rows are painted only while their top lies between -12 and 152.
    if (top < -12 || top > 152) continue;
    const auto y = static_cast<std::int32_t>(top);
    if (k == 0) {
      logo::logo(canvas, {160, y + 10}, 3, t);
      continue;
    }
    const zorv_core::credits::Line& entry = credits[k - 1];
    const auto lines = kit::wrapped(entry.text, 304);
    for (std::size_t j = 0; j < lines.size(); ++j) {
      kit::outlined(canvas, {160 - detail::text_w(lines[j]) / 2, y + 8 * static_cast<std::int32_t>(j)}, lines[j],
               entry.heading ? kit::GOLD_TEXT : kit::WHITE);
    }
  }
  kit::hints(canvas, context.app, CREDITS_HINTS);
}

}  // namespace zorv_pixel::menu::overlays
