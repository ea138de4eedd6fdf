#pragma once

#include <cstddef>

#include "vellum/gl_canvas.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// The HUD of a party of three or more fighters: one small card per fighter
// in a row along the top edge, with a face badge, flat bars for life,
// energy, power and speed, and a "P1 NAME" label; a fighter out of the match
// is dimmed and marked OUT.
namespace zorv_vector::ui::party_hud {

using widgets::Color;
using widgets::Point;

// One card per fighter of the Game.
void draw(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game);

// A flat bar with a black rim, filled from the left by the share `fill`.
void bar(vellum::GlCanvas& canvas, Point position, Point size, float fill, const Color& color);

// Where the cards of n fighters sit: n equal slots across the top with 10
// units between them, each card at most 250 wide on screen and centred in
// its slot, drawn at scale 0.52.
struct Cards {
    float slot = 0.0f;   // c: the slot width on screen
    float width = 0.0f;  // b: the card width on screen

    float x(std::size_t i) const;
    // The card's width in card units, its bar length and its short bar
    // length.
    float inner_width() const;
    float bar_length() const;
    float short_bar() const;
};

inline constexpr float CARD_SCALE = 0.52f;

Cards cards(std::size_t n);

// Out of the match: knocked out (among the first four) or without life.
bool is_out(const game::Game& game, std::size_t i);

}  // namespace zorv_vector::ui::party_hud
