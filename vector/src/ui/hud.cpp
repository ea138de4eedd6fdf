/*
 * Draws the in-fight HUD in the phases shows_hud accepts. With fewer than three fighters it draws
 * a panel per fighter, the boss panel, the rush emblem, combo counts and boss dialogue; with three
 * or more it hands off to party_hud. The knockout overlay is drawn last, on top of either. Panels
 * are authored at double size under PanelUnits, which halves them about the panel's anchor, and
 * right-hand panels mirror through flip and a direction w of -1. The value functions (life_color,
 * slanted_quad, filled_length, knockout_look, overshoot) hold the numeric rules the drawing code
 * uses.
 */
#include "zorv_vector/ui/hud.hpp"

#include <cmath>
#include <string>

#include "draw.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/ui/pages.hpp"
#include "zorv_vector/ui/party_hud.hpp"

namespace zorv_vector::ui::hud {

using zorv_core::flow::Phase;
using zorv_core::fight::fighter::PowerForm;

namespace {

inline constexpr float PANEL_TOP = 16.0f;
inline constexpr float HIT_STUN_FULL = 0.7f;  // seconds of the longest hit stun
inline constexpr float SPEED_FULL = 1.5f;     // the speed bar ends at 1.5 times top speed

// The colour (r, g, b) + k (dr, dg, db), all in 0..255.
Color pulse(float r, float g, float b, float k, float dr, float dg, float db) {
    return Color::rgbf((r + k * dr) / 255.0f, (g + k * dg) / 255.0f, (b + k * db) / 255.0f);
}

// Draws under a transform that halves everything about (ax, 16).
class PanelUnits {
   public:
    // saved_ is built before the body runs, so it holds the canvas state from before the
    // transform. The three steps scale about (ax, 16): with ax 20, the point (420, 16) lands at
    // (220, 16).
    PanelUnits(vellum::GlCanvas& canvas, float ax) : saved_(canvas) {
        canvas.translate(ax, PANEL_TOP);
        canvas.scale(0.5f, 0.5f);
        canvas.translate(-ax, -PANEL_TOP);
    }

   private:
    draw::Saved saved_;
};

void diamond(vellum::GlCanvas& canvas, Point centre, float half, const Color& color) {
    const Point corners[] = {{centre.x, centre.y - half},
                             {centre.x + half, centre.y},
                             {centre.x, centre.y + half},
                             {centre.x - half, centre.y}};
    render::fill_poly(canvas, corners, color);
}

// The first two seat colours: fighter 0 blue, everyone else red.
Color duel_color(std::size_t i) { return i == 0 ? widgets::SEAT_COLORS[0] : widgets::SEAT_COLORS[1]; }

// Black, seat-coloured and lightened rings of radius 50, 46 and 41 sit under the face.
void face_badge(vellum::GlCanvas& canvas, const game::Game& game, std::size_t i, Point c) {
    const Color seat = duel_color(i);
    render::fill_circle(canvas, c, 50.0f, widgets::BLACK);
    render::fill_circle(canvas, c, 46.0f, seat);
    render::fill_circle(canvas, c, 41.0f, widgets::lighten(seat, 0.3f));
    const auto kind = static_cast<std::uint8_t>(game.fighters[i].kind);
    if (i == 0) {
        widgets::face_icon(canvas, kind, c, 34.0f, game.clock);
        return;
    }
    // The right-hand fighters look inwards: mirrored about the badge's middle.
    draw::Saved saved(canvas);
    // Translating by 2c.x and then scaling x by -1 maps x to 2c.x - x, so the badge centre stays
    // put while the face flips.
    canvas.translate(2.0f * c.x, 0.0f);
    canvas.scale(-1.0f, 1.0f);
    widgets::face_icon(canvas, kind, c, 34.0f, game.clock);
}

// The base bar fills share/1.5, so top speed (share 1) fills 126 of 189; that is why the white
// mark sits at k+126w. Above top speed an orange strip extends from the mark, and min() starts it
// at its left end when w is -1. With share 1.25, the strip is 31.5 long.
void speed_bar(vellum::GlCanvas& canvas, bool flip, float k, float w, float share) {
    slanted_bar(canvas, flip, k, 50.0f, {189.0f, 7.0f}, share / SPEED_FULL, Color::rgb(96, 216, 232));
    const float mark = k + 126.0f * w;
    const float length = overshoot(share, 189.0f);
    if (length > 0.5f) {
        render::fill_rect(canvas, {scalars::min(mark, mark + length * w), 50.0f}, {length, 7.0f},
                          Color::rgb(255, 128, 32));
    }
    render::fill_rect(canvas, {mark - 1.0f, 49.0f}, {2.0f, 9.0f}, widgets::WHITE);
}

// Left panels align the name left from u+4, right panels align it right at u-4. The plate is
// width+24 wide, starting at u-8 on the left or ending at u+8 on the right.
void name_plate(vellum::GlCanvas& canvas, const text::Fonts& fonts, const Fighter& fighter, float u, float w) {
    const std::string name = scalars::text::to_ascii_upper(zorv_core::roster::name(fighter.kind));
    const auto style = draw::style(widgets::WHITE, 20.0f, 0, w > 0.0f ? draw::LEFT : draw::RIGHT);
    const float width = text::text_width(canvas, fonts, style, name);
    const float x = w > 0.0f ? u - 8.0f : u - width - 16.0f;
    render::fill_round(canvas, {x, 78.0f}, {width + 24.0f, 26.0f}, 13.0f, Color::rgba(8, 6, 20, 205));
    text::outlined(canvas, fonts, style, {u + 4.0f * w, 98.0f}, name);
}

void super_label(vellum::GlCanvas& canvas, const text::Fonts& fonts, float x, float clock) {
    const float s = 1.0f + 0.12f * std::sin(10.0f * clock);
    draw::Saved saved(canvas);
    canvas.translate(x, 70.5f);
    canvas.scale(s, s);
    draw::say(canvas, fonts, "SUPER", {0.0f, 0.0f}, widgets::WHITE, 10.0f, 0, draw::CENTRE);
}

// Seven diamonds 22 apart, starting 247.2 from u in the panel's direction. The first count are
// lit, so a count of 7 or more lights them all.
void emerald_pips(vellum::GlCanvas& canvas, float u, float w, std::uint8_t count) {
    for (std::uint8_t k = 0; k < 7; ++k) {
        const float x = u + w * (247.2f + 22.0f * static_cast<float>(k));
        diamond(canvas, {x, 98.0f}, 9.0f, widgets::BLACK);
        const Point inner[] = {{x, 90.0f}, {x + 6.0f, 98.0f}, {x, 106.0f}, {x - 6.0f, 98.0f}};
        render::fill_poly(canvas, inner, count >= k + 1 ? Color::rgb(110, 240, 150) : Color::rgb(60, 70, 80));
    }
}

void star_badge(vellum::GlCanvas& canvas, Point at) {
    const auto shadow =
        render::sprite::star_points({at.x + 2.0f, at.y + 2.0f}, 16.0f, 0.46f, 5, -scalars::consts::f32::FRAC_PI_2);
    render::fill_poly(canvas, shadow, widgets::BLACK);
    const auto star = render::sprite::star_points(at, 16.0f, 0.46f, 5, -scalars::consts::f32::FRAC_PI_2);
    render::fill_poly(canvas, star, Color::rgb(255, 230, 60));
}

// Needs game.boss to be set; draw_hud only calls this when boss_state is not Absent. Anchored at
// 1260, it shares the right panel's half-size units. In overdrive a second life bar covers fighter
// 1's life bar, with its colour pulsing by q between 0 and 0.25.
void boss_panel(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game) {
    const auto& boss = *game.boss;
    PanelUnits units(canvas, 1260.0f);
    // The boss's second life lies over its fighter's life bar.
    if (boss.overdrive && game.fighters.size() > 1) {
        const Fighter& f = game.fighters[1];
        const float q = 0.25f * (0.5f + 0.5f * std::sin(8.0f * game.clock));
        slanted_bar(canvas, true, 1158.0f, PANEL_TOP, {420.0f, 26.0f}, f.hp / pages::full_life(f.kind),
                    pulse(230, 50, 170, q, 25, 205, 85));
    }

    const Color dark = Color::rgb(60, 50, 60);
    Color a = Color::rgb(255, 200, 60);
    Color b = a;
    // Diamond a is at 1144 and b at 1114: both dark when down, a dark and b pink in overdrive, and
    // both gold otherwise.
    if (boss.down) {
        a = b = dark;
    } else if (boss.overdrive) {
        a = dark;
        b = Color::rgb(255, 70, 190);
    }
    for (const auto& [centre, color] : {std::pair{Point{1144.0f, 132.0f}, a}, std::pair{Point{1114.0f, 132.0f}, b}}) {
        diamond(canvas, centre, 12.0f, widgets::BLACK);
        diamond(canvas, centre, 8.0f, color);
    }

    // The label picks down first, then stagger, then overdrive.
    std::string_view words = "BOSS";
    if (boss.down) {
        words = "BOSS DOWN";
    } else if (boss.stagger > 0.0f) {
        words = "STAGGERED!";
    } else if (boss.overdrive) {
        words = "BOSS - OVERDRIVE";
    }
    draw::say(canvas, fonts, words, {1082.0f, 132.0f}, widgets::HIGHLIGHT_GOLD, 20.0f, 0, draw::RIGHT);
}

// Expects at least one fighter, since it reads fighters[0].
void rush_emblem(vellum::GlCanvas& canvas, const game::Game& game) {
    PanelUnits units(canvas, 640.0f);
    diamond(canvas, {640.0f, 46.0f}, 38.0f, widgets::BLACK);
    diamond(canvas, {640.0f, 46.0f}, 34.0f, Color::rgb(70, 20, 24));

    const float f = scalars::clamp(game.fighters[0].heat, 0.0f, 1.0f);
    if (f > 0.01f) {
        // The gauge rises from the bottom tip.
        const float p = f >= 1.0f ? 0.15f + 0.15f * std::sin(12.0f * game.clock) : 0.0f;
        draw::Saved saved(canvas);
        // Clips to the lowest 68*f of the diamond, so heat 0.5 shows y 46..80. At full heat the
        // colour pulses.
        canvas.scissor(606.0f, 80.0f - 68.0f * f, 68.0f, 68.0f * f);
        diamond(canvas, {640.0f, 46.0f}, 34.0f, pulse(230, 30, 40, p, 25, 225, 215));
    }
    const Point gloss[] = {{623.0f, 29.0f}, {640.0f, 12.0f}, {646.8f, 18.8f}, {629.8f, 35.8f}};
    render::fill_poly(canvas, gloss, Color::rgba(255, 255, 255, 90));
}

// The colour comes from the current world's graded theme accent. A count is shown only from 2 hits
// up, attacker 0 on the left and 1 on the right.
void combo_counters(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game) {
    const auto accent = game.app.graded_theme_for(game.world).accent;
    const Color number = Color::rgb(accent.r, accent.g, accent.b);
    for (std::size_t attacker = 0; attacker < 2; ++attacker) {
        const std::uint32_t count = game.app.combo[attacker];
        if (count < 2) continue;
        const float x = attacker == 0 ? 70.0f : 1210.0f;
        const std::uint8_t align = attacker == 0 ? draw::LEFT : draw::RIGHT;
        draw::say(canvas, fonts, std::to_string(count), {x, 230.0f}, number, 64.0f, 0, align);
        draw::say(canvas, fonts, "HITS!", {x, 276.0f}, widgets::WHITE, 26.0f, 0, align);
    }
}

// Shown only during the intro, the knockout or a stagger, and only while the boss has a talk with
// a speaker.
void boss_talk(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game) {
    const auto& boss = *game.boss;
    const Phase phase = game.app.phase;
    if (!(phase == Phase::Intro || phase == Phase::Knockout || boss.stagger > 0.0f)) return;
    if (!boss.talk || !boss.talk->speaker) return;
    const auto speaker = static_cast<std::uint8_t>(*boss.talk->speaker);
    const widgets::Dialogue line{pages::speaker_name(speaker),
                                 boss.talk->line.text,
                                 boss.talk->reveal(),
                                 game.clock,
                                 speaker,
                                 pages::speaker_tone(speaker),
                                 true};
    widgets::dialogue_box(canvas, fonts, line);
}

}  // namespace

// ---- Values ----

bool shows_hud(Phase phase) {
    // Phases outside these five draw no HUD at all, including no knockout overlay.
    return phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush || phase == Phase::Paused ||
           phase == Phase::Knockout;
}

BossState boss_state(const game::Game& game) {
    if (!game.boss) return BossState::Absent;
    return game.boss->down ? BossState::Down : BossState::Fighting;
}

// An active super time wins over low life. Life counts as low under a quarter of full_life.
Color life_color(const Fighter& fighter) {
    if (fighter.super_time > 0.0f) return Color::rgb(255, 216, 60);
    if (fighter.hp / pages::full_life(fighter.kind) < 0.25f) return Color::rgb(240, 60, 40);
    return Color::rgb(80, 220, 80);
}

// Any value outside the three forms falls back to the same red as Giant.
Color power_color(PowerForm form) {
    switch (form) {
        case PowerForm::Fire: return Color::rgb(255, 110, 30);
        case PowerForm::Cape: return Color::rgb(255, 214, 40);
        case PowerForm::Giant: return Color::rgb(235, 60, 50);
    }
    return Color::rgb(235, 60, 50);
}

// The top edge runs 0.6*height further than the bottom, so the far end slants; with height 26 the
// slant is 15.6. flip runs it towards smaller x.
std::array<Point, 4> slanted_quad(bool flip, float x, float y, float length, float height) {
    const float d = flip ? -1.0f : 1.0f;
    const float s = 0.6f * height;
    return {{{x, y}, {x + length * d + s * d, y}, {x + length * d, y + height}, {x, y + height}}};
}

// The fill is clamped to 0..1 before it scales the width.
float filled_length(float fill, float width) { return scalars::clamp(fill, 0.0f, 1.0f) * width; }

// Bars of half a unit or less draw no fill.
bool draws_fill(float length) { return length > 0.5f; }

// The flash fades from 200 at t 0 to 0 at t 0.25, and the band grows to 150 over the first 0.2 s.
// From t 0.2 the words scale from 1.8 down to 1.0 by t 0.35. At t 0.1, flash is 120 and band is
// 75.
KnockoutLook knockout_look(float t) {
    KnockoutLook look;
    const float a = scalars::clamp(1.0f - 4.0f * t, 0.0f, 1.0f);
    look.flash = scalars::saturate<std::uint8_t>(scalars::min(200.0f * a, 255.0f));
    const float u = scalars::min(t / 0.2f, 1.0f);
    look.band = 150.0f * u;
    if (u >= 1.0f) look.words = 1.0f + 0.8f * (1.0f - scalars::clamp((t - 0.2f) / 0.15f, 0.0f, 1.0f));
    return look;
}

float overshoot(float speed_share, float length) {
    return (length / 3.0f) * scalars::clamp(2.0f * (speed_share - 1.0f), 0.0f, 1.0f);
}

// ---- Drawing ----

void slanted_bar(vellum::GlCanvas& canvas, bool flip, float x, float y, Point size, float fill, const Color& color) {
    // A black rim 3 larger on every side and a dark trough are drawn even when the bar is empty.
    // The fill has a vertical gradient from lighter at the top to darker at the bottom, and a
    // white gloss over its top 30%.
    const float d = flip ? -1.0f : 1.0f;
    const float w = size.x;
    const float h = size.y;
    const float s = 0.6f * h;
    const Point rim[] = {{x - 3.0f * d, y - 3.0f},
                         {x + (w + 3.0f) * d + s * d, y - 3.0f},
                         {x + (w + 3.0f) * d, y + h + 3.0f},
                         {x - 3.0f * d, y + h + 3.0f}};
    render::fill_poly(canvas, rim, widgets::BLACK);
    render::fill_poly(canvas, slanted_quad(flip, x, y, w, h), Color::rgb(70, 24, 30));

    const float f = filled_length(fill, w);
    if (!draws_fill(f)) return;
    const auto quad = slanted_quad(flip, x, y, f, h);
    draw::fill(canvas, widgets::polygon(quad),
               draw::vertical(y, y + h, widgets::lighten(color, 0.35f), widgets::darken(color, 0.85f)));
    const Point gloss[] = {quad[0], quad[1], {quad[2].x, y + 0.3f * h}, {quad[3].x, y + 0.3f * h}};
    render::fill_poly(canvas, gloss, Color::rgba(255, 255, 255, 80));
}

// Fighter 0 is anchored at 20, every other fighter at 1260 and mirrored. Every x offset is
// multiplied by w so it runs towards the screen's middle. Energy is full at 100, and the power bar
// appears only while a power is held.
void fighter_hud(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t i) {
    const Fighter& fighter = game.fighters[i];
    const bool flip = i != 0;
    const float x = flip ? 1260.0f : 20.0f;
    const float w = flip ? -1.0f : 1.0f;
    PanelUnits units(canvas, x);

    const Point badge{x + 46.0f * w, 50.0f};
    face_badge(canvas, game, i, badge);

    const float u = x + 102.0f * w;
    slanted_bar(canvas, flip, u, 16.0f, {420.0f, 26.0f}, fighter.hp / pages::full_life(fighter.kind),
                life_color(fighter));
    slanted_bar(canvas, flip, u, 50.0f, {189.0f, 7.0f}, fighter.hit_stun / HIT_STUN_FULL, Color::rgb(255, 230, 40));
    speed_bar(canvas, flip, u + 207.0f * w, w, fighter.speed_share());

    const float e = fighter.energy / 100.0f;
    const bool full = e >= 1.0f;
    const Color energy = full ? pulse(255, 200, 40, 0.35f * (0.5f + 0.5f * std::sin(10.0f * game.clock)), 0, 55, 215)
                              : Color::rgb(60, 140, 255);
    slanted_bar(canvas, flip, u, 64.0f, {315.0f, 13.0f}, e, energy);
    if (fighter.power) {
        slanted_bar(canvas, flip, u + 331.0f * w, 67.0f, {77.0f, 7.0f}, fighter.power_share(),
                    power_color(fighter.power->form));
    }

    name_plate(canvas, fonts, fighter, u, w);
    if (full) super_label(canvas, fonts, u + 157.5f * w, game.clock);
    emerald_pips(canvas, u, w, fighter.emeralds);
    if (fighter.star > 0.0f) star_badge(canvas, {badge.x + 34.0f * w, 84.5f});
}

void knockout_overlay(vellum::GlCanvas& canvas, const text::Fonts& fonts, const zorv_core::app::App& app) {
    // t is the time since the countdown started; a negative value means it has not started and
    // nothing is drawn.
    const float t = game::KNOCKOUT_COUNTDOWN - app.countdown;
    if (t < 0.0f) return;
    const KnockoutLook look = knockout_look(t);
    if (look.flash > 0) {
        render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::rgba(255, 255, 255, look.flash));
    }

    const float top = 324.0f - 0.5f * look.band;
    render::fill_rect(canvas, {0.0f, top - 6.0f}, {1280.0f, look.band + 12.0f}, widgets::BLACK);
    render::fill_rect(canvas, {0.0f, top}, {1280.0f, look.band}, Color::rgb(210, 24, 30));
    if (look.words <= 0.0f) return;
    draw::Saved saved(canvas);
    canvas.translate(640.0f, 324.0f);
    canvas.scale(look.words, look.words);
    draw::say(canvas, fonts, "K.O.!", {0.0f, -4.0f}, widgets::WHITE, 120.0f, 0, draw::CENTRE);
}

// Panels are drawn before the knockout overlay so the overlay covers them. Three or more fighters
// use the party layout in place of the per-fighter panels.
void draw_hud(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const Phase phase = game.app.phase;
    if (!shows_hud(phase)) return;
    if (game.fighters.size() >= 3) {
        party_hud::draw(canvas, fonts, game);
    } else {
        for (std::size_t i = 0; i < game.fighters.size(); ++i) fighter_hud(canvas, fonts, game, i);
        const bool boss = boss_state(game) != BossState::Absent;
        if (boss) boss_panel(canvas, fonts, game);
        if (!game.fighters.empty()) rush_emblem(canvas, game);
        if (phase == Phase::Fighting || phase == Phase::Rush) combo_counters(canvas, fonts, game);
        if (boss) boss_talk(canvas, fonts, game);
    }
    if (phase == Phase::Knockout) knockout_overlay(canvas, fonts, game.app);
}

}  // namespace zorv_vector::ui::hud
