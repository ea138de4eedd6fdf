// The world select: four world cards with live thumbnails, names and stars;
// outside the Arcade the area lists and the landscape choice.

#include <string>

#include "draw.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/layout.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/pages.hpp"
#include "zorv_vector/ui/thumbnail.hpp"

namespace zorv_vector::ui {

namespace {

using scalars::consts::f32::FRAC_PI_2;
using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using widgets::Point;
using widgets::Rect;
using zorv_core::flow::Mode;

// Outside the Arcade the extra hints match what only appears there, the area lists and the
// landscape bar; world_select_screen picks the array by mode.
inline constexpr Hint FREE_HINTS[] = {{HintKey::Sideways, "World"},
                                      {HintKey::Navigate, "Area"},
                                      {HintKey::Special, "Landscape"},
                                      {HintKey::Confirm, "Fight"},
                                      {HintKey::Back, "Back"}};
// The Arcade shows neither area lists nor the landscape, so only choosing, confirming and leaving
// are hinted.
inline constexpr Hint ARCADE_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Back, "Back"}};

// The areas of a world that the arcade ladder sends the player through.
inline constexpr std::uint32_t ARCADE_AREAS = 3;

const Color CARD_FACE = Color::rgb(40, 40, 52);
const Color GOLD_STAR = Color::rgb(255, 230, 60);
const Color GREY_STAR = Color::rgb(70, 70, 86);

const zorv_core::world::World& world_at(std::size_t w) {
    return draw::pick(zorv_core::world::WORLDS, w, "world");
}

// The area used for themes and thumbnails: the chosen one outside the
// Arcade, the first in it.
std::size_t shown_area(const App& app) { return app.mode == Mode::Arcade ? 0 : app.area.area % 4; }

// Rebuilds the world's theme accent from its red, green and blue channels; it colours the halo,
// the selected name and the chosen area row.
Color theme_color(const App& app, std::size_t world) {
    const auto c = app.theme_for(world).accent;
    return Color::rgb(c.r, c.g, c.b);
}

// Stars sit 26 pixels apart, centred on the card and 28 above its bottom: 26k − 13(n − 1) gives
// −26, 0 and 26 for n = 3. A count of 0 still draws one grey star.
void stars(vellum::GlCanvas& canvas, const Rect& card, std::uint32_t count) {
    const StarRow row = star_row(count);
    const float n = static_cast<float>(row.count);
    const float cx = card.x + card.w / 2.0f;
    for (std::size_t k = 0; k < row.count; ++k) {
        const Point centre{cx + 26.0f * static_cast<float>(k) - 13.0f * (n - 1.0f), card.bottom() - 28.0f};
        const auto star = render::sprite::star_points(centre, 11.0f, 0.46f, 5, -FRAC_PI_2);
        {
            // The shadow's 2-pixel offset is undone when this scope ends, before the coloured star
            // goes on top.
            draw::Saved saved(canvas);
            canvas.translate(2.0f, 2.0f);
            render::fill_poly(canvas, star, widgets::BLACK);
        }
        render::fill_poly(canvas, star, row.gold ? GOLD_STAR : GREY_STAR);
    }
}

// The black body, 4 pixels larger on each side, sits behind the gold one as its outline.
void padlock(vellum::GlCanvas& canvas, Point c) {
    render::stroke_round(canvas, {c.x - 16.0f, c.y - 34.0f}, {32.0f, 40.0f}, 16.0f, Color::rgb(220, 220, 230), 7.0f);
    render::fill_round(canvas, {c.x - 28.0f, c.y - 8.0f}, {56.0f, 44.0f}, 8.0f, widgets::BLACK);
    render::fill_round(canvas, {c.x - 24.0f, c.y - 4.0f}, {48.0f, 36.0f}, 6.0f, Color::rgb(240, 196, 60));
    render::fill_circle(canvas, {c.x, c.y + 12.0f}, 6.0f, widgets::BLACK);
}

// Rows are 27 pixels apart from y 420, with text 12 lower at the row's middle: k = 2 gives a row
// at 474 and text at 486. The chosen area is theme-filled with black ink on the selected world and
// translucent white on the others.
void area_list(vellum::GlCanvas& canvas, const text::Fonts& fonts, const App& app, std::size_t w, float x) {
    const bool selected_world = app.menu_row % 4 == w;
    for (std::size_t k = 0; k < 4; ++k) {
        const float kf = static_cast<float>(k);
        const bool chosen = k == app.area.area % 4;
        Color fill = widgets::shade(150);
        Color ink = widgets::WHITE;
        if (chosen && selected_world) {
            fill = theme_color(app, w);
            ink = widgets::BLACK;
        } else if (chosen) {
            fill = Color::rgba(255, 255, 255, 120);
        }
        render::fill_round(canvas, {x, 420.0f + 27.0f * kf}, {270.0f, 24.0f}, 15.0f, fill);
        draw::say(canvas, fonts, world_at(w).areas[k].name, {x + 135.0f, 432.0f + 27.0f * kf}, ink, 18.0f, 1,
                  draw::CENTRE);
    }
}

void world_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t w) {
    const App& app = game.app;
    const auto plain = zorv_core::layout::world_card(w);
    const bool selected = app.menu_row % 4 == w;
    const Color theme = theme_color(app, w);
    Rect card{plain.x, plain.y, plain.w, plain.h};
    if (selected) {
        // The plain card enlarged 1.05 times about its centre, on a halo.
        render::fill_rect(canvas, {plain.x - 14.75f, 135.75f}, {299.5f, 278.5f}, theme);
        card = {plain.x - 6.75f, 143.75f, 283.5f, 262.5f};
    }
    widgets::card(canvas, card, CARD_FACE);
    // Inset 6 pixels at the top and sides, leaving 90 below for the name and stars.
    const Rect thumb{card.x + 6.0f, card.y + 6.0f, card.w - 12.0f, card.h - 96.0f};
    {
        // The scissor ends with this scope, so the name and stars are not clipped to the
        // thumbnail.
        draw::Saved clip(canvas);
        canvas.scissor(thumb.x, thumb.y, thumb.w, thumb.h);
        thumbnail::thumbnail(canvas, game, {thumb.x, thumb.y}, {thumb.w, thumb.h}, w, shown_area(app));
    }
    draw::say(canvas, fonts, scalars::text::to_ascii_upper(world_at(w).name),
              {card.x + card.w / 2.0f, card.bottom() - 64.0f}, selected ? theme : widgets::WHITE, 26.0f, 0,
              draw::CENTRE);
    stars(canvas, card, app.save.stars[w % app.save.stars.size()]);
    // Drawn after the name and stars, so it dims them too; the area list is drawn later and stays
    // bright.
    if (!selected) render::fill_rect(canvas, {plain.x, plain.y}, {plain.w, plain.h}, widgets::shade(70));
    if (!world_unlocked(app, w)) {
        render::fill_rect(canvas, {thumb.x, thumb.y}, {thumb.w, thumb.h}, Color::rgba(10, 8, 24, 170));
        padlock(canvas, thumb.centre());
    }
    // At plain.x, so the list stays put when the selected card grows.
    if (app.mode != Mode::Arcade) area_list(canvas, fonts, app, w, plain.x);
}

}  // namespace

// ---- Values ----

bool world_unlocked(const App& app, std::size_t world) {
    // Outside the Arcade all worlds are open, and world 0 always is; world 2, for example, needs a
    // star on world 1.
    if (app.mode != Mode::Arcade || world == 0) return true;
    return app.save.stars[(world - 1) % app.save.stars.size()] >= 1;
}

// Clamped to 1..5 and gold only above 0: 0 gives one grey star, 3 gives three gold, 7 gives five
// gold.
StarRow star_row(std::uint32_t stars) {
    return {static_cast<std::size_t>(scalars::clamp<std::uint32_t>(stars, 1, 5)), stars > 0};
}

// In the Arcade a lock message, or the description with the ladder's area count; otherwise the
// chosen area's kind label, then the description.
std::string world_info(const App& app) {
    const std::size_t w = app.menu_row % 4;
    const auto& world = world_at(w);
    if (app.mode == Mode::Arcade) {
        if (!world_unlocked(app, w)) return "Clear the previous world in Arcade to unlock it";
        return std::string(world.description) + " - " + std::to_string(ARCADE_AREAS) + " areas to clear";
    }
    const auto kind = world.areas[app.area.area % 4].kind;
    return std::string(zorv_core::world::label(kind)) + ": " + std::string(world.description);
}

// ---- Screen ----

void world_select_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    // Later layers cover earlier ones: the dim and heading, the cards in index order, the
    // landscape bar outside the Arcade, the info line, then the hints.
    const App& app = game.app;
    widgets::dim(canvas, 40);
    widgets::heading(canvas, fonts, "CHOOSE WORLD");
    for (std::size_t w = 0; w < zorv_core::layout::WORLD_CARD_COUNT; ++w) world_card(canvas, fonts, game, w);
    const bool arcade = app.mode == Mode::Arcade;
    if (!arcade) {
        render::fill_round(canvas, {380.0f, 552.0f}, {520.0f, 32.0f}, 20.0f, widgets::shade(150));
        const std::string_view name = draw::pick(LANDSCAPE_NAMES, static_cast<std::size_t>(app.landscape), "landscape");
        draw::say(canvas, fonts, "LANDSCAPE: " + scalars::text::to_ascii_upper(name), {640.0f, 568.0f},
                  widgets::WHITE, 22.0f, 0, draw::CENTRE);
    }
    widgets::backed_line(canvas, fonts, draw::style(widgets::WHITE, 21.0f, 1, draw::CENTRE), {640.0f, 612.0f},
                         world_info(app), {1000.0f, 40.0f}, 22.0f, 150);
    if (arcade) {
        pages::hints(canvas, app, fonts, ARCADE_HINTS);
    } else {
        pages::hints(canvas, app, fonts, FREE_HINTS);
    }
}

}  // namespace zorv_vector::ui
