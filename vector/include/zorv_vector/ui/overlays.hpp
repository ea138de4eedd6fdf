#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// The drawings over a frozen, finished or starting match: the pause panel,
// the continue count-down, the results with a card per fighter, the Intro
// banner, and the story screens around the arcade matches.
namespace zorv_vector::ui::overlays {

using widgets::Rect;

// Phase Paused: a panel with resume, restart and quit.
void paused(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// Phase Continue, after an arcade match is lost: a ten-second count-down
// and two buttons.
void continue_screen(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// Phase Results: the winner, one card per fighter, the match's numbers and
// two buttons.
void results(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// One fighter's result card: its portrait, WIN or LOSE and its life. The
// fighter must exist.
void result_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, std::size_t fighter,
                 const Rect& rect);

// Phase Intro: the match's title, then READY giving way to FIGHT!.
void match_banner(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// The story screens of the arcade: the talk before a match, the ending and
// the credits. They draw nothing yet.
void talk(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
void ending(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);
void credits(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// ---- What they show, as values ----

// The places of the result cards of n fighters: two wide cards at the sides
// for fewer than three; otherwise ceil(n/2) narrow cards from the left and
// the rest from the right.
std::vector<Rect> result_cards(std::size_t n);

// "HP 120": a fighter's life rounded to a whole number, never below 0.
std::string life_text(float hp);

// The continue count-down after t seconds: 10 at the start, 0 from 10 s on.
int countdown_number(float t);

// The first results button: "NEXT MATCH" during an arcade run before its
// last stage, "FINISH" on the last, "REMATCH" otherwise.
std::string_view results_action(const zorv_core::app::App& app);

// The match number and the total of an arcade run ("3 / 12"), as the
// banner and the results count them.
std::string ladder_text(const zorv_core::app::App& app);

// The banner's title line for the match the Game is about to fight.
std::string banner_title(const game::Game& game);

// The banner's big word and its pop-in scale `x` seconds into its run:
// READY for 0.6 s, then FIGHT!, each starting at 1.6 times its size and
// shrinking to its size in 0.18 s.
struct BannerWord {
    std::string_view word;
    widgets::Color color;
    float scale = 1.0f;
};

BannerWord banner_word(float x);

}  // namespace zorv_vector::ui::overlays
