// The world select: four world cards with live miniatures of their
// landscapes, names and stars; in Arcade a locked world shows a padlock;
// outside Arcade the selected world's areas and the landscape of the match.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kit.hpp"
#include "zorv_core/world.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace zorv_pixel::menu::pages {

namespace {

using zorv_core::flow::Mode;
using zorv_core::world::WORLDS;

constexpr std::size_t WORLD_COUNT = WORLDS.size();

Rgba accent(std::size_t world) {
  const auto a = WORLDS[world % WORLD_COUNT].theme.accent;
  return {a.r, a.g, a.b, 255};
}

std::uint32_t stars_of(const zorv_core::app::App& app, std::size_t world) {
  return app.save.stars[world % app.save.stars.size()];
}

// In Arcade a world opens with a star on the world before it.
bool locked(const zorv_core::app::App& app, std::size_t world) {
  const std::size_t k = world % WORLD_COUNT;
  return app.mode == Mode::Arcade && k > 0 && stars_of(app, k - 1) == 0;
}

// The landscape of the world painted small into a canvas of its own (so the
// sun and clouds stay inside) and copied onto the card.
void miniature(Canvas& canvas, const zorv_core::app::App& app, std::size_t world, Rect card, float t) {
  const std::int32_t w = card.w - 4;
  constexpr std::int32_t H = 22;
  if (w <= 0) return;
  Canvas mini(static_cast<std::size_t>(w), H);
  scenery::scenery(mini, {0, 0, w, H}, app.theme_for(world).landscape, t, 0.4f);
  for (std::int32_t y = 0; y < H; ++y) {
    for (std::int32_t x = 0; x < w; ++x) canvas.put(card.x + 2 + x, card.y + 2 + y, mini.at(x, y));
  }
}

// One to five stars under the card, centred on column c; one grey star for
// a world without any.
void star_row(Canvas& canvas, std::uint32_t stars, std::int32_t c, std::int32_t row) {
  const auto n = static_cast<std::int32_t>(std::clamp<std::uint32_t>(stars, 1, 5));
  std::int32_t x = c - 9 * ((n - 1) / 2) - (n % 2 == 0 ? 4 : 0);
  const Rgba colour = stars > 0 ? Rgba{255, 230, 60, 255} : Rgba{70, 70, 86, 255};
  for (std::int32_t i = 0; i < n; ++i, x += 9) paint::star(canvas, {x, row}, colour);
}

void padlock(Canvas& canvas, Rect card) {
  const std::int32_t c = card.x + card.w / 2, y = card.y;
  paint::blend_rect(canvas, {card.x + 2, y + 2, card.w - 4, 22}, {10, 8, 24, 170});
  paint::fill(canvas, {c - 5, y + 7, 10, 9}, {220, 220, 230, 255});
  paint::fill(canvas, {c - 3, y + 9, 6, 8}, {40, 42, 64, 255});
  paint::fill(canvas, {c - 8, y + 14, 16, 12}, kit::BLACK);
  paint::fill(canvas, {c - 7, y + 15, 14, 10}, {240, 196, 60, 255});
}

void world_card(Canvas& canvas, const zorv_core::app::App& app, std::size_t k, float t) {
  const bool selected = app.menu_row == k;
  const Rect card = kit::world_card(k, selected);
  const auto [x, y, cw, ch] = card;
  const std::int32_t c = x + cw / 2;
  if (selected) {
    const float m = kit::unit(0.25f * std::sin(5.0f * t) + 0.25f);
    paint::fill(canvas, kit::world_halo(k), paint::lighten(accent(k), m));
  }
  widgets::shadowed_outline(canvas, card, {40, 40, 52, 255}, kit::WHITE);
  miniature(canvas, app, k, card, t);
  const auto lines = font::wrap(kit::upper(WORLDS[k].name), cw - 6, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    kit::outlined(canvas, {c - kit::width(lines[i]) / 2, y + 27 + 9 * static_cast<std::int32_t>(i)}, lines[i],
                  selected ? accent(k) : kit::WHITE);
  }
  star_row(canvas, stars_of(app, k), c, y + ch - 8);
  if (!selected) paint::blend_rect(canvas, card, kit::black(80));
  if (locked(app, k)) padlock(canvas, card);
}

// The areas of the selected world and the landscape of the match.
void area_box(Canvas& canvas, const zorv_core::app::App& app, std::size_t world, float t) {
  const Rgba a = accent(world);
  paint::blend_rect(canvas, kit::LANDSCAPE_ROW, kit::black(150));
  // The match's landscape as picked with Special; a value past the looks
  // counts round them.
  const auto look = static_cast<zorv_core::style::Style>(static_cast<std::size_t>(app.landscape) % 11);
  const std::string line = "LANDSCAPE: " + kit::upper(art::look::look_name(look)) + "  (SPECIAL)";
  kit::plain(canvas, {12, 127}, line, a);

  const std::size_t selected = app.area.area % kit::AREA_CHIPS.size();
  for (std::size_t i = 0; i < kit::AREA_CHIPS.size(); ++i) {
    const Rect chip = kit::AREA_CHIPS[i];
    const std::string_view name = WORLDS[world].areas[i].name;
    if (i == selected) {
      paint::fill(canvas, chip, a);
      widgets::cursor(canvas, {chip.x + 2, chip.y + 5}, t);
      kit::plain(canvas, {chip.x + 12, chip.y + 1}, name, kit::BLACK);
    } else {
      paint::blend_rect(canvas, chip, kit::black(150));
      kit::plain(canvas, {chip.x + 12, chip.y + 1}, name, kit::WHITE);
    }
  }
}

void caption(Canvas& canvas, const zorv_core::app::App& app, std::size_t world) {
  const std::string_view description = WORLDS[world].description;
  if (app.mode != Mode::Arcade) {
    const auto kind = WORLDS[world].areas[app.area.area % kit::AREA_CHIPS.size()].kind;
    const std::string text = std::string(zorv_core::world::label(kind)) + ": " + std::string(description);
    return kit::captions(canvas, 140, fit_lines(text, 292, 1));
  }
  if (locked(app, world)) {
    return kit::captions(canvas, 107, fit_lines("Clear the previous world in Arcade to unlock it", 292, 2));
  }
  // Every world's ladder fights through three of its areas.
  kit::captions(canvas, 107, fit_lines(std::string(description) + " - 3 areas to clear", 292, 2));
}

}  // namespace

void world_select(Canvas& canvas, const MenuContext& context) {
  const zorv_core::app::App& app = context.app;
  const float t = context.time;
  kit::backdrop(canvas, app, t, 100);
  widgets::heading(canvas, kit::WORLD_HEADING);
  for (std::size_t k = 0; k < WORLD_COUNT; ++k) world_card(canvas, app, k, t);
  // A menu row past the cards selects no card; the texts below take it
  // round the worlds.
  const std::size_t world = app.menu_row % WORLD_COUNT;
  const bool arcade = app.mode == Mode::Arcade;
  if (!arcade) area_box(canvas, app, world, t);
  caption(canvas, app, world);
  if (arcade) {
    kit::hints(canvas, app,
               {{widgets::Prompt::Arrows, "Choose"}, {widgets::Prompt::Confirm, "Confirm"}, {widgets::Prompt::Back, "Back"}});
  } else {
    kit::hints(canvas, app,
               {{widgets::Prompt::LeftRight, "World"},
                {widgets::Prompt::Arrows, "Area"},
                {widgets::Prompt::Special, "Style"},
                {widgets::Prompt::Confirm, "Fight"},
                {widgets::Prompt::Back, "Back"}});
  }
}

}  // namespace zorv_pixel::menu::pages
