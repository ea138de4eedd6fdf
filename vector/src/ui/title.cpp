// The first three screens: the boot card, the opening gag and the title
// menu.

#include <cmath>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/layout.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_vector/ui/art.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/menus.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui {

namespace {

using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;
using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using widgets::Point;
using zorv_core::roster::CharacterKind;

inline constexpr float STUDIO_AT = 1.3f;
inline constexpr float BRANDS_AT = 2.4f;
inline constexpr float SECOND_BRAND_AT = 3.4f;
// Where a bitten card starts to fall, in seconds after it appeared.
inline constexpr float BITE_AT = 0.62f;

inline constexpr Hint BOOT_HINTS[] = {{HintKey::Confirm, "Press PLAY"}};
inline constexpr Hint GAG_HINTS[] = {{HintKey::Confirm, "Skip"}};
inline constexpr Hint TITLE_HINTS[] = {
    {HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Back, "Back"}};

const Color ICON_YELLOW = Color::rgb(255, 236, 80);
const Color TARGET_RED = Color::rgb(230, 40, 40);

// The scenery of the grass landscape scrolling with the clock.
void grass(vellum::GlCanvas& canvas, float clock, bool soft) {
    // The scenery scrolls 40 units per second of clock, so at clock 2.0 the view offset is 80. The
    // clock also drives the scenery's animation. `soft` is passed through as given: true behind
    // the gag's cards and false on the boot screen and during the lunge.
    forest::draw_scenery(canvas, 0, forest::SceneryView{40.0f * clock, 0.0f, clock, soft});
}

// A bite opening that snaps `rate` times per 2π seconds.
float snapping(float t, float rate) { return std::pow(0.5f * std::sin(rate * t) + 0.5f, 0.7f); }

void bouncing_ball(vellum::GlCanvas& canvas, float clock) {
    // The ball bobs 8 units either side of y 250 at 3 rad/s. It is three stacked discs: a black
    // rim, a blue body and a translucent highlight shifted up and to the left.
    const float b = 250.0f + 8.0f * std::sin(3.0f * clock);
    render::fill_circle(canvas, {880.0f, b}, 17.0f, widgets::BLACK);
    render::fill_circle(canvas, {880.0f, b}, 14.0f, Color::rgb(60, 80, 220));
    render::fill_circle(canvas, {876.0f, b - 5.0f}, 5.0f, Color::rgba(255, 255, 255, 200));
}

// The biter grows out of the right edge towards the screen, then the
// screen goes white as it bites.
void lunge(vellum::GlCanvas& canvas, float t, float clock) {
    grass(canvas, clock, false);
    // e eases from 0 to 1 as t runs from 0.1 to 1.2 s. Squaring it in s makes the biter grow
    // slowly and then fast: at e 0.5 the size is 60 + 900 × 0.25 = 285, and at e 1 it is 960.
    const float e = pages::ease(pages::window(t, 0.1f, 1.2f));
    const float s = 60.0f + 900.0f * e * e;
    // Over the same ease the biter moves from x 1400, past the right edge, to 640, and from y 432
    // up to 312.
    const Point at{1400.0f - 760.0f * e, 432.0f - 120.0f * e};
    // The chain runs from a fixed anchor at the right edge to a point offset by 0.6s and 0.3s from
    // the biter. Its attachment point therefore moves outward as the biter grows.
    art::chain(canvas, {1320.0f, 540.0f}, {at.x + 0.6f * s, at.y + 0.3f * s}, 7);
    art::chomp(canvas, at, s, snapping(t, 18.0f), -1.0f);
    // The white ramps up over 1.15–1.3 s and is full at STUDIO_AT. The studio act starts at full
    // white and fades it over 1.3–1.45 s, so the cut between the two acts happens under a fully
    // white frame.
    art::bite_flash(canvas, gag_flash(t));
}

void studio(vellum::GlCanvas& canvas, const text::Fonts& fonts, float t, float clock) {
    {
        draw::Saved saved(canvas);
        // The card fades in over 1.3–1.6 s and out over 2.2–2.4 s, using the product of two
        // windows. The Saved guard ends with this block, so the flash below is drawn at the
        // restored alpha.
        canvas.set_global_alpha(pages::window(t, 1.3f, 1.6f) * (1.0f - pages::window(t, 2.2f, 2.4f)));
        art::studio_card(canvas, fonts, {640.0f, 324.0f}, clock);
    }
    art::bite_flash(canvas, gag_flash(t));
}

// A publisher card; its biter runs in from one side, bites it, and the card
// falls away.
void brand(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts, float t) {
    const float clock = game.clock;
    // since is the number of seconds since the current card appeared. side is -1 for the first
    // card, whose biter enters from the left, and +1 for the second.
    const BrandBeat beat = brand_beat(t);
    const float d = beat.since;
    const float dir = beat.side;
    // The card's fall window runs from BITE_AT to 1 s after it appeared, so it starts falling at
    // the moment the bite lands.
    art::brand_card(canvas, fonts, beat.quorlax, {640.0f, 324.0f}, pages::window(d, BITE_AT, 1.0f), clock);

    // The runner's approach eases in from 0.3 s to BITE_AT (0.62 s) after the card appeared.
    const float e = pages::ease(pages::window(d, 0.3f, BITE_AT));
    const float x0 = 640.0f + 800.0f * dir;
    const float x1 = 640.0f + 180.0f * dir;
    // x goes from 800 units off centre to 180 units off centre, on the card's own side. y drops 40
    // in total, while sin(−πe) lowers it by up to 80 more at mid-run: at e 0.5, y is 364 − 20 − 80
    // = 264, which traces an arc.
    const Point at{x0 + (x1 - x0) * e, 364.0f - 40.0f * e + 80.0f * std::sin(-PI * e)};
    // Before the bite the jaws are at least as open as the approach progress, so they are fully
    // open on arrival. After the bite they chatter at 22 rad/s, never opening more than 0.4.
    const float open = d < BITE_AT ? scalars::max(snapping(t, 14.0f), e) : 0.4f * snapping(t, 22.0f);
    art::chain(canvas, {640.0f + 760.0f * dir, 484.0f}, at, 6);
    art::chomp(canvas, at, 120.0f, open, -dir);
    art::bite_flash(canvas, gag_flash(t));

    // This guard lasts until the function ends, so only the hints take the fading alpha. They fade
    // out over 4.1–4.4 s of phase time.
    draw::Saved saved(canvas);
    canvas.set_global_alpha(1.0f - pages::window(t, 4.1f, 4.4f));
    pages::hints(canvas, game.app, fonts, GAG_HINTS);
}

// The icons on the three mode buttons: a star for the Arcade, "2P" for
// Versus, a target for Training.
void title_icon(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::size_t row, Point at) {
    switch (row) {
        case 0: {
            // A five-pointed star of radius 26 with an inner ratio of 0.46. It is rotated by −π/2
            // so that its first point sits straight above the centre.
            const auto star = render::sprite::star_points(at, 26.0f, 0.46f, 5, -FRAC_PI_2);
            pages::mode_icon(canvas, star, ICON_YELLOW);
            return;
        }
        case 1: draw::say(canvas, fonts, "2P", at, ICON_YELLOW, 34.0f, 0, draw::CENTRE); return;
        case 2:
            // A target made of five concentric discs of radius 26 down to 4, alternating between
            // white and red inside a black rim.
            render::fill_circle(canvas, at, 26.0f, widgets::BLACK);
            render::fill_circle(canvas, at, 23.0f, widgets::WHITE);
            render::fill_circle(canvas, at, 16.0f, TARGET_RED);
            render::fill_circle(canvas, at, 9.0f, widgets::WHITE);
            render::fill_circle(canvas, at, 4.0f, TARGET_RED);
            return;
        default: return;
    }
}

}  // namespace

// ---- Values ----

bool play_highlighted(const App& app) {
    // With no pointer nothing hovers, so PLAY is not highlighted. Keyboard selection plays no part
    // in this test.
    if (!app.pointer) return false;
    // The hit test uses the resting PLAY_BUTTON rectangle. boot_screen draws the button bobbing up
    // to 5 units away from it, so the hover area stays fixed while the drawn button moves.
    const zorv_core::layout::Rect rest{PLAY_BUTTON.x, PLAY_BUTTON.y, PLAY_BUTTON.w, PLAY_BUTTON.h};
    return rest.contains(app.pointer->first, app.pointer->second);
}

// Each boundary belongs to the later act: t 2.0 gives Studio and t 2.4 gives Brands.
GagAct gag_act(float t) {
    if (t < STUDIO_AT) return GagAct::Lunge;
    if (t < BRANDS_AT) return GagAct::Studio;
    return GagAct::Brands;
}

BrandBeat brand_beat(float t) {
    // t 3.0 gives the first card with since 0.6 and side -1; t 3.4 gives the second card with
    // since 0. Both callers reach this only when t is at least BRANDS_AT, so since is never
    // negative there.
    if (t < SECOND_BRAND_AT) return {false, t - BRANDS_AT, -1.0f};
    return {true, t - SECOND_BRAND_AT, 1.0f};
}

float gag_flash(float t) {
    switch (gag_act(t)) {
        case GagAct::Lunge: return pages::window(t, 1.15f, 1.3f);
        case GagAct::Studio: return 1.0f - pages::window(t, 1.3f, 1.45f);
        case GagAct::Brands: {
            const float d = brand_beat(t).since;
            // A half-strength flash fades out from 0.6 to 0.75 s after each card appears, right
            // after BITE_AT. For example, d 0.675 gives 0.5 × 0.5 = 0.25. Outside that span the
            // flash is 0.
            return d > 0.6f && d < 0.75f ? 0.5f * (1.0f - pages::window(d, 0.6f, 0.75f)) : 0.0f;
        }
    }
    // Reached only if gag_act yields a value outside its three enumerators; it keeps every path
    // returning.
    return 0.0f;
}

widgets::ButtonLook title_look(const App& app, std::size_t row) {
    // The row-specific settings are laid over the shared look. Rows 0 and 1 get 44-pt text and
    // colour kinds 0 (gold) and 2 (red). Rows 2 and 3 are blue (kind 1). Every later row gets
    // 24-pt text.
    widgets::ButtonLook look = pages::look(app, row);
    if (row < 2) {
        look.text_size = 44.0f;
        look.color_kind = row == 0 ? 0 : 2;
    } else if (row < 4) {
        look.color_kind = 1;
    } else {
        look.text_size = 24.0f;
    }
    return look;
}

std::string_view title_footer(std::size_t row) {
    // rows 0–2 each describe a mode, and every other row shows the same credit line.
    switch (row) {
        case 0: return "Fight the ladder to the final boss";
        case 1: return "Up to four players or CPUs; hand every seat to a CPU to watch them fight";
        case 2: return "A passive dummy to practice on";
        default: return "zorv - a fan homage to Brastovy - by Velmaro";
    }
}

// ---- Screens ----

void boot_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    const float c = game.clock;
    grass(canvas, c, false);
    widgets::ButtonLook look{app.menu.squash(0), 64.0f, 0, play_highlighted(app)};
    // The drawn rectangle bobs ±5 units at 2.2 rad/s, while the hover test keeps the resting
    // rectangle.
    widgets::pixel_button(canvas, fonts, {PLAY_BUTTON.x, PLAY_BUTTON.y + 5.0f * std::sin(2.2f * c), PLAY_BUTTON.w,
                                          PLAY_BUTTON.h},
                          "PLAY", look);
    pages::standing(canvas, CharacterKind::Dusko, {1060.0f, 635.0f}, 3.2f, -1.0f, c);
    bouncing_ball(canvas, c);
    pages::hints(canvas, app, fonts, BOOT_HINTS);
}

void gag_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    // phase_time counts seconds into the current phase and drives the gag's timeline. game.clock
    // keeps running and drives the scenery.
    const float t = game.app.phase_time;
    const GagAct act = gag_act(t);
    // The lunge draws its own full backdrop with the grass not softened. The two later acts share
    // a softened grass backdrop dimmed at alpha 70.
    if (act == GagAct::Lunge) {
        lunge(canvas, t, game.clock);
        return;
    }
    grass(canvas, game.clock, true);
    widgets::dim(canvas, 70);
    if (act == GagAct::Studio) {
        studio(canvas, fonts, t, game.clock);
    } else {
        brand(canvas, game, fonts, t);
    }
}

void title_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const App& app = game.app;
    const float c = game.clock;
    const float t = app.phase_time;
    // The logo slides down from 120 units above its rest y of 210 as ease(2t) rises. It then bobs
    // ±4 units at 1.6 rad/s.
    art::logo(canvas, fonts, {640.0f, 210.0f - 120.0f * (1.0f - pages::ease(2.0f * t)) + 4.0f * std::sin(1.6f * c)},
              92.0f, c);
    pages::standing(canvas, CharacterKind::Dusko, {120.0f, 625.0f}, 2.4f, 1.0f, c);
    // Giving the second fighter a clock offset of 0.7 keeps the two idle animations out of step.
    pages::standing(canvas, CharacterKind::TurboMechaKestri, {1160.0f, 625.0f}, 2.4f, -1.0f, c + 0.7f);

    // The number of rows comes from TITLE_LABELS, and layout::title_button supplies each row's
    // rectangle.
    for (std::size_t row = 0; row < TITLE_LABELS.size(); ++row) {
        const auto r = zorv_core::layout::title_button(row);
        const widgets::Rect rect{r.x, r.y, r.w, r.h};
        overlays::parts::button(canvas, fonts, rect, TITLE_LABELS[row], title_look(app, row));
        if (row < 3) {
            // The icon follows the left edge of a grown, selected button.
            const float inset = row < 2 ? 54.0f : 46.0f;
            // menu_row is the highlighted row. Only that row's icon shifts left by 13.6, and only
            // rows below 3 have an icon at all.
            const float follow = app.menu_row == row ? 13.6f : 0.0f;
            title_icon(canvas, fonts, row, {rect.x + inset - follow, rect.y + rect.h / 2.0f});
        }
    }
    // The footer follows the highlighted row, not the loop's row, so it is drawn once per frame.
    draw::say(canvas, fonts, title_footer(app.menu_row), {640.0f, 616.0f}, widgets::WHITE, 22.0f, 1, draw::CENTRE);
    pages::hints(canvas, app, fonts, TITLE_HINTS);
}

}  // namespace zorv_vector::ui
