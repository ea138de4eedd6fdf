#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// The heads-up display of a vector match: a panel per duel fighter with its
// face badge, slanted bars for life, hit stun, speed, energy and power, its
// name, emeralds and star badge; the boss panel; the rush emblem; the combo
// counters; the boss's talk box; and the knockout overlay. A party of three
// or more gets the party cards instead.
namespace zorv_vector::ui::hud {

using widgets::Color;
using widgets::Point;
using zorv_core::fight::fighter::Fighter;

// The whole HUD for the current phase: drawn in Intro, Fighting, Rush,
// Paused and Knockout, nothing elsewhere.
void draw_hud(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// Fighter i's duel panel: fighter 0 at the top left, the others mirrored at
// the top right.
void fighter_hud(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t i);

// A bar whose near end is square and whose far end leans forward at the
// top, growing to the right (or to the left when flipped) from (x, y).
void slanted_bar(vellum::GlCanvas& canvas, bool flip, float x, float y, Point size, float fill, const Color& color);

// The K.O. flash, band and words, timed from the knockout.
void knockout_overlay(vellum::GlCanvas& canvas, const text::Fonts& fonts, const zorv_core::app::App& app);

// ---- What it shows, as values ----

// The phases that show the HUD.
bool shows_hud(zorv_core::flow::Phase phase);

// The boss as the panel sees it.
enum class BossState : std::uint8_t { Fighting = 0, Down = 1, Absent = 2 };
BossState boss_state(const game::Game& game);

// A life bar's colour: gold in the super form, red below a quarter of full
// life, else green.
Color life_color(const Fighter& fighter);

// The colour of a power form's reserve bar.
Color power_color(zorv_core::fight::fighter::PowerForm form);

// The four corners of a slanted bar's quad filled to `length` units, from
// the near top corner clockwise (for a bar growing to the right).
std::array<Point, 4> slanted_quad(bool flip, float x, float y, float length, float height);

// The length a fill share covers of a bar `width` long, and whether that is
// enough to draw (more than half a unit).
float filled_length(float fill, float width);
bool draws_fill(float length);

// The knockout overlay `t` seconds after the knockout: the white flash's
// alpha (of 255), the red band's height, and the K.O. words' scale once the
// band is open (0 before).
struct KnockoutLook {
    std::uint8_t flash = 0;
    float band = 0.0f;
    float words = 0.0f;
};

KnockoutLook knockout_look(float t);

// The orange overshoot beyond top speed on a speed bar `length` long whose
// top-speed mark sits at two thirds: its length for a speed share.
float overshoot(float speed_share, float length);

}  // namespace zorv_vector::ui::hud
