#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zorv_core/roster.hpp"

// The screens of the game and how they follow each other: the phases, the
// causes of a change, the game modes, the one table of allowed changes, the
// fade that covers a change, and the small animated values of the screens
// (the typed-out talk line and the squash of a pressed menu row).
namespace zorv_core::flow {

// The screen shown, in this order.
enum class Phase : std::uint8_t {
  Boot,
  Gag,
  Title,
  Lobby,
  CharacterSelect,
  WorldSelect,
  Settings,
  Tutorial,
  Talk,
  Intro,
  Fighting,
  Rush,
  Paused,
  Knockout,
  Results,
  Verdict,
  Continue,
  Ending,
  Credits,
};
inline constexpr std::size_t PHASE_COUNT = 19;

// The cause of a screen change.
enum class Trigger : std::uint8_t {
  Back,
  Booted,
  OpenSettings,
  OpenCredits,
  ChangeFighter,
  StartMode,
  PartyReady,
  BackToLobby,
  FighterChosen,
  WorldChosen,
  Pause,
  Resume,
  Restart,
  QuitToTitle,
  ShowResults,
  NextRound,
  ShowVerdict,
  OfferContinue,
  NextStage,
  ShowEnding,
  Rematch,
  Advance,
};
inline constexpr std::size_t TRIGGER_COUNT = 22;

// The game mode chosen on the title screen.
enum class Mode : std::uint8_t { Arcade, VersusCpu, LocalParty, Training, HowToPlay };
inline constexpr std::size_t MODE_COUNT = 5;

// The mode's name as the screens show it: "Arcade", "Versus CPU", ...
std::string_view label(Mode mode);

// The phase that `trigger` leads to from `phase` in `mode`, or none when the
// change is not allowed. Intro to Fighting, the way into and out of Rush and
// into Knockout are the match step's, not this table's.
std::optional<Phase> transition(Phase phase, Trigger trigger, Mode mode);

// True for the four changes that switch at once, without a fade: Boot to
// Gag, Talk to Intro, and Fighting to Paused and back.
bool switches_at_once(Phase from, Phase to);

// The fade that covers a screen change: it switches the phase when the
// screen is fully covered and uncovers it again.
struct Transition {
  static constexpr float SWITCH_AT = 0.25f;  // seconds
  static constexpr float LENGTH = 0.5f;      // seconds

  float time = 0.0f;  // seconds since the fade began
  Phase to = Phase::Boot;
  bool switched = false;

  // A new fade towards `to`.
  static Transition toward(Phase to);

  // Adds dt to the time; true in the one call in which the phase switch
  // falls due (time first at or past SWITCH_AT), which also marks it done.
  bool advance(float dt);

  // The fade is over: time at or past LENGTH.
  bool ended() const;

  // How much of the screen the fade covers, 0..1: 0 at the start, 1 at the
  // switch, 0 again at the end.
  float cover() const;

  friend bool operator==(const Transition&, const Transition&) = default;
};

// A line of text compiled into the program.
struct Line {
  std::string_view text;

  // The number of characters (Unicode scalar values), not bytes.
  std::size_t length() const;

  friend bool operator==(const Line&, const Line&) = default;
};

// A line typed out on screen, 42 characters per second.
struct Talk {
  static constexpr float CHARS_PER_SECOND = 42.0f;
  static constexpr float LINGER = 2.6f;  // seconds the whole line stays up

  Line line;
  std::optional<roster::CharacterKind> speaker;  // none for narration
  float time = 0.0f;                             // seconds since the line began

  // The number of characters shown so far.
  std::size_t reveal() const;

  // Every character is shown.
  bool finished() const;

  // Shows the whole line at once; returns its length.
  std::size_t complete();

  // The whole line has been shown for longer than LINGER.
  bool expired() const;

  friend bool operator==(const Talk&, const Talk&) = default;
};

// The squash of a confirmed menu row.
struct Press {
  static constexpr float LENGTH = 0.18f;  // seconds

  std::size_t row = 0;
  float time = LENGTH;  // seconds left

  // 0 at both ends of the press, 1 halfway.
  float squash() const;

  friend bool operator==(const Press&, const Press&) = default;
};

struct MenuState {
  std::optional<Press> press;

  // The squash of `row`: the press's when it runs on exactly that row, else 0.
  float squash(std::size_t row) const;

  friend bool operator==(const MenuState&, const MenuState&) = default;
};

// The title menu's row of a label ("Arcade" 0 ... "Quit" 6), or none.
std::optional<std::size_t> title_row(std::string_view label);

}  // namespace zorv_core::flow
