#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/credits.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/roster.hpp"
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

// The story screens of the arcade. Talk: the match number and place above
// a rival's or the announcer's line in the dialogue box. Ending: the
// cleared ladder, the player's fighter and its closing line. Credits: the
// logo and the credit lines scrolling up.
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

// ---- The story screens, as values ----

// Who speaks a talk line as the dialogue box knows it: the fighter kind, or
// the star face of the announcer (STAR_FACE) for a line without speaker,
// which is said from the top of the screen.
std::uint8_t speaker_of(const zorv_core::flow::Talk& talk);

// The talk screen's two lines over the box during an arcade run: "MATCH 3 /
// 12: CANOPY CLASH" and "{world} - {area} - {blurb}".
std::string match_title(const zorv_core::app::App& app);
std::string match_place(const zorv_core::app::App& app);

// The closing line of a fighter after the ladder; its length in characters
// sets how long it takes to type.
std::string_view ending_line(zorv_core::roster::CharacterKind kind);

// The characters of the ending line shown t seconds into the ending, 42 a
// second (none before 0).
std::size_t ending_revealed(float t);

// The credit lines under the logo, in order; the headings are marked.
using CreditLine = zorv_core::credits::Line;
inline constexpr const auto& CREDIT_LINES = zorv_core::credits::LINES;

// Where the logo (line 0) and credit line b (1 to 13) are t seconds into the
// credits: starting below the screen and rising 70 units a second.
float credit_y(std::size_t line, float t);

// A credit is drawn while its y lies in -40..620, above the hint bar.
bool credit_shown(float y);

}  // namespace zorv_vector::ui::overlays
