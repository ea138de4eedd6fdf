#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zorv_core/app.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/paint.hpp"

// The screens of the match phases, painted over the last match picture,
// and the two screens that close an arcade ladder.
namespace zorv_pixel::menu::overlays {

using paint::Rect;
using zorv_core::app::App;
using zorv_core::roster::CharacterKind;

// The rival's typed-out line before an arcade match: the dimmed world, the
// match header with the stage's place and blurb, and the dialogue box
// (the announcer's at the top, a fighter's at the bottom). Nothing without
// a talk line.
void talk(renderer::Canvas& canvas, const MenuContext& context);

// The speaker byte of the announcer; 0..7 are the fighter kinds.
inline constexpr std::uint8_t ANNOUNCER = 255;

// One dialogue box across the frame, at the top (rows 5-54) or the bottom
// (rows 121-170): the speaker's picture in a well, the name, up to three
// lines of the text typed out to `reveal` characters (a typed line grows
// from the middle of where it will stand), and a bobbing arrow once every
// character is out. A speaker byte that is no fighter kind is the announcer.
void dialogue(renderer::Canvas& canvas, float time, std::uint8_t speaker, std::string_view name,
              std::string_view text, std::size_t reveal, bool top);

void paused(renderer::Canvas& canvas, const MenuContext& context);
void results(renderer::Canvas& canvas, const MenuContext& context);
// One fighter's card on the result screens: its standing portrait, WIN or
// LOSE, a life bar scaled by the kind's full life and the life left.
// `count` is the number of cards shown, which picks the card colours.
void result_card(renderer::Canvas& canvas, const MenuContext& context, std::size_t seat, Rect rect,
                 std::size_t count);
// The decided party match played to a win target.
void verdict(renderer::Canvas& canvas, const MenuContext& context);
// The countdown offering to continue a lost arcade ladder.
void continue_screen(renderer::Canvas& canvas, const MenuContext& context);
void ending(renderer::Canvas& canvas, const MenuContext& context);
void credits(renderer::Canvas& canvas, const MenuContext& context);

// ---- What the screens show, open for the tools and tests ----

// An arcade ladder is being played: the Arcade mode with a run's fighter.
bool in_arcade_run(const App& app);

// Where a run stands on the ladder: match `number` of `count`, counted
// from the run's first stage. A current stage of 12 or more, or a first
// stage beyond the current one, is a broken run and stops the program.
struct LadderPosition {
  std::int64_t number = 0;
  std::int64_t count = 0;
  friend constexpr bool operator==(const LadderPosition&, const LadderPosition&) = default;
};
LadderPosition ladder_position(const App& app);

// The fighter of seat 1 outside a local party: the rival when it differs
// from the player's fighter, else Turbo Mecha Kestri (Dusko against a Turbo
// Mecha Kestri player).
CharacterKind opponent_kind(const App& app);
// The fighter of a seat: the party entry in a local party (Dusko past the
// entries), else the player's for seat 0 and the opponent for the others.
CharacterKind seat_kind(const App& app, std::size_t seat);

// Whole minutes, a colon and two-digit seconds, both truncated; negative
// and NaN times read 0:00.
std::string clock_text(float seconds);

// The continue screen's countdown: ceil(max(10 - phase timer, 0)).
std::int64_t countdown_number(float phase_time);

// The champion's closing line at the end of the ladder.
std::string_view closing_line(CharacterKind kind);

}  // namespace zorv_pixel::menu::overlays
