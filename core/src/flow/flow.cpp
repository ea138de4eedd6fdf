/*
 * Drives the screen flow. transition maps a phase and a trigger to the next phase, with the mode
 * deciding a few forks, or to nullopt when the trigger means nothing in that phase. Transition
 * times the move itself: it reports once when the switch point is passed and gives a cover amount
 * that rises and falls. switches_at_once names the pairs marked to switch at once. Talk reveals a
 * dialogue line from its elapsed time, Press animates a pressed menu row, and title_row maps a
 * title-screen label to its row.
 */
#include "zorv_core/flow.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"

namespace zorv_core::flow {

using scalars::consts::f32::PI;

std::string_view label(Mode mode) {
  switch (mode) {
    case Mode::Arcade: return "Arcade";
    case Mode::VersusCpu: return "Versus CPU";
    case Mode::LocalParty: return "Local Party";
    case Mode::Training: return "Training";
    case Mode::HowToPlay: return "How to Play";
  }
  // An enum value outside the listed cases falls out of the switch and gets an empty label.
  return "";
}

// Mode only matters at three forks: StartMode on Title (LocalParty goes to Lobby), FighterChosen
// on CharacterSelect (HowToPlay goes to Tutorial) and WorldChosen on WorldSelect (Arcade goes to
// Talk first). Any pair not listed gives nullopt, so callers can pass every trigger through
// unchecked.
std::optional<Phase> transition(Phase phase, Trigger trigger, Mode mode) {
  using P = Phase;
  using T = Trigger;
  switch (phase) {
    case P::Boot:
      if (trigger == T::Booted) return P::Gag;
      break;
    case P::Gag:
      if (trigger == T::Advance) return P::Title;
      break;
    case P::Title:
      switch (trigger) {
        case T::OpenSettings: return P::Settings;
        case T::OpenCredits: return P::Credits;
        case T::StartMode: return mode == Mode::LocalParty ? P::Lobby : P::CharacterSelect;
        default: break;
      }
      break;
    case P::Lobby:
      if (trigger == T::Back) return P::Title;
      if (trigger == T::PartyReady) return P::WorldSelect;
      break;
    case P::CharacterSelect:
      if (trigger == T::Back) return P::Title;
      if (trigger == T::FighterChosen) return mode == Mode::HowToPlay ? P::Tutorial : P::WorldSelect;
      break;
    case P::WorldSelect:
      switch (trigger) {
        case T::Back: return P::CharacterSelect;
        case T::BackToLobby: return P::Lobby;
        case T::WorldChosen: return mode == Mode::Arcade ? P::Talk : P::Intro;
        default: break;
      }
      break;
    case P::Settings:
      if (trigger == T::Back) return P::Title;
      break;
    case P::Tutorial:
      switch (trigger) {
        case T::ChangeFighter: return P::CharacterSelect;
        case T::QuitToTitle:
        case T::Advance: return P::Title;
        default: break;
      }
      break;
    case P::Talk:
      if (trigger == T::Advance) return P::Intro;
      break;
    case P::Fighting:
      if (trigger == T::Pause) return P::Paused;
      break;
    case P::Paused:
      switch (trigger) {
        case T::Back:
        case T::Resume: return P::Fighting;
        case T::Restart: return P::Intro;
        case T::QuitToTitle: return P::Title;
        default: break;
      }
      break;
    case P::Knockout:
      switch (trigger) {
        case T::ShowResults: return P::Results;
        case T::NextRound: return P::Intro;
        case T::ShowVerdict: return P::Verdict;
        case T::OfferContinue: return P::Continue;
        default: break;
      }
      break;
    case P::Results:
      switch (trigger) {
        case T::QuitToTitle: return P::Title;
        case T::NextStage: return P::Talk;
        case T::ShowEnding: return P::Ending;
        case T::Rematch: return P::Intro;
        default: break;
      }
      break;
    case P::Verdict:
      switch (trigger) {
        case T::Back: return P::Lobby;
        case T::QuitToTitle: return P::Title;
        case T::Rematch: return P::Intro;
        default: break;
      }
      break;
    case P::Continue:
      if (trigger == T::QuitToTitle) return P::Title;
      if (trigger == T::Rematch) return P::Intro;
      break;
    case P::Ending:
      if (trigger == T::Back || trigger == T::Advance) return P::Credits;
      break;
    case P::Credits:
      if (trigger == T::Back || trigger == T::Advance) return P::Title;
      break;
    // Intro and Rush accept no trigger here, and Fighting only accepts Pause, so leaving them
    // takes a path other than this table.
    case P::Intro:
    case P::Rush:
      break;
  }
  return std::nullopt;
}

bool switches_at_once(Phase from, Phase to) {
  // Only these four ordered pairs answer true; the reverse of Boot to Gag or Talk to Intro answers
  // false.
  return (from == Phase::Boot && to == Phase::Gag) || (from == Phase::Talk && to == Phase::Intro) ||
         (from == Phase::Fighting && to == Phase::Paused) ||
         (from == Phase::Paused && to == Phase::Fighting);
}

// Starts at time zero with the switch not yet reported.
Transition Transition::toward(Phase to) { return Transition{0.0f, to, false}; }

bool Transition::advance(float dt) {
  // Time keeps growing after the switch so that ended() can still see it reach LENGTH.
  time += dt;
  // Returns true on exactly one call, the first whose accumulated time reaches SWITCH_AT, however
  // large dt is.
  if (!switched && time >= SWITCH_AT) {
    switched = true;
    return true;
  }
  return false;
}

bool Transition::ended() const { return time >= LENGTH; }

float Transition::cover() const {
  // A tent curve over the first half second: time 0 gives 0, time 0.25 gives t = 0.5 and cover 1,
  // and time 0.5 or later gives t = 1 and cover 0 again.
  const float t = scalars::min(1.0f, scalars::max(0.0f, 2.0f * time));
  return 1.0f - std::fabs(2.0f * t - 1.0f);
}

std::size_t Line::length() const { return scalars::text::char_count(text); }

std::size_t Talk::reveal() const {
  // The count is whole characters shown so far. It is capped at the line length, so a long-running
  // talk never reports more than the line holds.
  const auto shown = scalars::saturate<std::size_t>(time * CHARS_PER_SECOND);
  return std::min(line.length(), shown);
}

bool Talk::finished() const { return reveal() >= line.length(); }

std::size_t Talk::complete() {
  const std::size_t length = line.length();
  // A NaN time gives way to the full-line time.
  time = scalars::max(time, static_cast<float>(length) / CHARS_PER_SECOND + 0.01f);
  return length;
}

bool Talk::expired() const {
  // The line stays up for LINGER seconds after its last character would have appeared.
  return time > static_cast<float>(line.length()) / CHARS_PER_SECOND + LINGER;
}

float Press::squash() const {
  // Zero at both ends of the press and 1 halfway: time 0 gives sin(pi), time LENGTH / 2 gives
  // sin(pi/2), time LENGTH gives sin(0).
  return std::sin((1.0f - scalars::clamp(time / LENGTH, 0.0f, 1.0f)) * PI);
}

float MenuState::squash(std::size_t row) const {
  // Only the row that was pressed squashes; every other row and the no-press case get 0.
  return press && press->row == row ? press->squash() : 0.0f;
}

// Matches exact strings only, with a linear scan of the seven rows; an unknown label gives
// nullopt.
std::optional<std::size_t> title_row(std::string_view label) {
  static constexpr std::array<std::string_view, 7> LABELS{
      "Arcade", "Versus", "Training", "How to Play", "Settings", "Credits", "Quit"};
  for (std::size_t row = 0; row < LABELS.size(); ++row) {
    if (LABELS[row] == label) return row;
  }
  return std::nullopt;
}

}  // namespace zorv_core::flow
