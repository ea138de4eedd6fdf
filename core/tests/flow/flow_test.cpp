/*
 * Checks the game's screen flow. A hand-written table of every allowed phase change is compared
 * with transition() over every phase, trigger and mode. The other tests pin which changes skip the
 * fade, the fade's cover and switch timing, the talk line's character reveal and expiry, the menu
 * press squash and the title row lookup. Many cases use edge values such as negative times, NaN
 * and exact thresholds, so each comparison must stay inclusive or strict exactly as asserted.
 */
#include "zorv_core/flow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using zorv_core::flow::Line;
using zorv_core::flow::MenuState;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::flow::Press;
using zorv_core::flow::Talk;
using zorv_core::flow::Transition;
using zorv_core::flow::Trigger;
using zorv_core::flow::transition;

// Casting an index to the enum assumes each enum's values run from 0 up to its COUNT constant with
// no gaps, so the loops below reach every value.
Phase phase_at(std::size_t i) { return static_cast<Phase>(i); }
Trigger trigger_at(std::size_t i) { return static_cast<Trigger>(i); }
Mode mode_at(std::size_t i) { return static_cast<Mode>(i); }

// The phase prints as its integer, so failure messages need no name table; an empty optional
// prints as none.
std::string show(std::optional<Phase> p) {
  return p ? std::to_string(static_cast<int>(*p)) : std::string("none");
}

// Every allowed change. `special` names the one mode that leads elsewhere.
struct Row {
  Phase from;
  Trigger by;
  Phase to;
  // Rows without a special mode keep nullopt, which never equals a Mode, so expected() always
  // takes to for them.
  std::optional<Mode> special = std::nullopt;
  // Read only when special matches the mode; the Boot default is never returned otherwise.
  Phase special_to = Phase::Boot;
};

// Holds 39 rows with no (from, by) pair repeated, so a first-match lookup is unambiguous. Phases
// with no row, such as Intro and Rush, refuse every trigger.
const Row ROWS[] = {
    {Phase::Boot, Trigger::Booted, Phase::Gag},
    {Phase::Gag, Trigger::Advance, Phase::Title},
    {Phase::Title, Trigger::OpenSettings, Phase::Settings},
    {Phase::Title, Trigger::OpenCredits, Phase::Credits},
    {Phase::Title, Trigger::StartMode, Phase::CharacterSelect, Mode::LocalParty, Phase::Lobby},
    {Phase::Lobby, Trigger::Back, Phase::Title},
    {Phase::Lobby, Trigger::PartyReady, Phase::WorldSelect},
    {Phase::CharacterSelect, Trigger::Back, Phase::Title},
    {Phase::CharacterSelect, Trigger::FighterChosen, Phase::WorldSelect, Mode::HowToPlay,
     Phase::Tutorial},
    {Phase::WorldSelect, Trigger::Back, Phase::CharacterSelect},
    {Phase::WorldSelect, Trigger::BackToLobby, Phase::Lobby},
    {Phase::WorldSelect, Trigger::WorldChosen, Phase::Intro, Mode::Arcade, Phase::Talk},
    {Phase::Settings, Trigger::Back, Phase::Title},
    {Phase::Tutorial, Trigger::ChangeFighter, Phase::CharacterSelect},
    {Phase::Tutorial, Trigger::QuitToTitle, Phase::Title},
    {Phase::Tutorial, Trigger::Advance, Phase::Title},
    {Phase::Talk, Trigger::Advance, Phase::Intro},
    {Phase::Fighting, Trigger::Pause, Phase::Paused},
    {Phase::Paused, Trigger::Back, Phase::Fighting},
    {Phase::Paused, Trigger::Resume, Phase::Fighting},
    {Phase::Paused, Trigger::Restart, Phase::Intro},
    {Phase::Paused, Trigger::QuitToTitle, Phase::Title},
    {Phase::Knockout, Trigger::ShowResults, Phase::Results},
    {Phase::Knockout, Trigger::NextRound, Phase::Intro},
    {Phase::Knockout, Trigger::ShowVerdict, Phase::Verdict},
    {Phase::Knockout, Trigger::OfferContinue, Phase::Continue},
    {Phase::Results, Trigger::QuitToTitle, Phase::Title},
    {Phase::Results, Trigger::NextStage, Phase::Talk},
    {Phase::Results, Trigger::ShowEnding, Phase::Ending},
    {Phase::Results, Trigger::Rematch, Phase::Intro},
    {Phase::Verdict, Trigger::Back, Phase::Lobby},
    {Phase::Verdict, Trigger::QuitToTitle, Phase::Title},
    {Phase::Verdict, Trigger::Rematch, Phase::Intro},
    {Phase::Continue, Trigger::QuitToTitle, Phase::Title},
    {Phase::Continue, Trigger::Rematch, Phase::Intro},
    {Phase::Ending, Trigger::Back, Phase::Credits},
    {Phase::Ending, Trigger::Advance, Phase::Credits},
    {Phase::Credits, Trigger::Back, Phase::Title},
    {Phase::Credits, Trigger::Advance, Phase::Title},
};

// Returns the first row matching from and by, redirected to special_to when mode equals the row's
// special. For example, Title with StartMode gives CharacterSelect in Arcade but Lobby in
// LocalParty. A pair with no row gives nullopt.
std::optional<Phase> expected(Phase from, Trigger by, Mode mode) {
  for (const Row& row : ROWS) {
    if (row.from != from || row.by != by) continue;
    return row.special == mode ? row.special_to : row.to;
  }
  return std::nullopt;
}

TEST(Flow, TransitionTableCoversEveryPhaseTriggerAndMode) {
  int allowed = 0;
  // Walking the whole cross product checks transition() both where the table allows a change and
  // everywhere it must refuse one.
  for (std::size_t p = 0; p < zorv_core::flow::PHASE_COUNT; ++p) {
    for (std::size_t t = 0; t < zorv_core::flow::TRIGGER_COUNT; ++t) {
      for (std::size_t m = 0; m < zorv_core::flow::MODE_COUNT; ++m) {
        const auto want = expected(phase_at(p), trigger_at(t), mode_at(m));
        const auto got = transition(phase_at(p), trigger_at(t), mode_at(m));
        EXPECT_EQ(got, want) << "phase " << p << " trigger " << t << " mode " << m << ": got "
                             << show(got) << ", want " << show(want);
        allowed += got.has_value();
      }
    }
  }
  // There are 39 rows, and each counts once per mode, which assumes the five modes that ModeLabels
  // names. A special only redirects the target and never blocks a row.
  EXPECT_EQ(allowed, 39 * 5);
}

TEST(Flow, OnlyFourChangesSwitchAtOnce) {
  // Every change the table allows fades, except these four.
  const std::pair<Phase, Phase> at_once[] = {{Phase::Boot, Phase::Gag},
                                             {Phase::Talk, Phase::Intro},
                                             {Phase::Fighting, Phase::Paused},
                                             {Phase::Paused, Phase::Fighting}};
  // switches_at_once is given only the two phases, not the trigger, so both Paused-to-Fighting
  // rows count.
  for (const auto& [from, to] : at_once) EXPECT_TRUE(zorv_core::flow::switches_at_once(from, to));
  int immediate = 0;
  for (const Row& row : ROWS) {
    for (std::size_t m = 0; m < zorv_core::flow::MODE_COUNT; ++m) {
      // Targets are resolved per mode the same way expected() does, so special destinations such
      // as WorldChosen to Talk in Arcade are counted too.
      const Phase to = row.special == mode_at(m) ? row.special_to : row.to;
      immediate += zorv_core::flow::switches_at_once(row.from, to);
    }
  }
  // Paused reaches Fighting by Back and by Resume.
  EXPECT_EQ(immediate, 5 * 5);
  // The answer depends on direction, since the reverse of each immediate change fades. Intro to
  // Fighting, which no row allows, still gets an answer of false.
  EXPECT_FALSE(zorv_core::flow::switches_at_once(Phase::Gag, Phase::Boot));
  EXPECT_FALSE(zorv_core::flow::switches_at_once(Phase::Intro, Phase::Talk));
  EXPECT_FALSE(zorv_core::flow::switches_at_once(Phase::Intro, Phase::Fighting));
}

TEST(Flow, ModeLabels) {
  EXPECT_EQ(zorv_core::flow::label(Mode::Arcade), "Arcade");
  EXPECT_EQ(zorv_core::flow::label(Mode::VersusCpu), "Versus CPU");
  EXPECT_EQ(zorv_core::flow::label(Mode::LocalParty), "Local Party");
  EXPECT_EQ(zorv_core::flow::label(Mode::Training), "Training");
  EXPECT_EQ(zorv_core::flow::label(Mode::HowToPlay), "How to Play");
}

TEST(Flow, FadeCoversToTheSwitchAndUncoversToTheEnd) {
  struct Case {
    float time;
    float cover;
  };
  // Cover rises linearly from 0 at time 0 to 1 at 0.25, then falls back to 0 at 0.5 and stays
  // there. For example, 0.0625 is a quarter of the way up and gives 0.25, and 0.375 is halfway
  // down and gives 0.5. Times before 0 give 0.
  const Case cases[] = {{0.0f, 0.0f},   {0.125f, 0.5f}, {0.25f, 1.0f}, {0.375f, 0.5f},
                        {0.5f, 0.0f},   {0.7f, 0.0f},   {-0.1f, 0.0f}, {0.0625f, 0.25f}};
  for (const Case& c : cases) {
    // The braces fill time, target and switched in that order, matching what toward() produces
    // below.
    const Transition fade{c.time, Phase::Title, false};
    EXPECT_FLOAT_EQ(fade.cover(), c.cover) << c.time;
  }
}

TEST(Flow, FadeSwitchesOnceAtItsMidpointAndEndsAtItsLength) {
  // toward() starts a fade at time 0, not yet switched.
  Transition fade = Transition::toward(Phase::Talk);
  EXPECT_EQ(fade, (Transition{0.0f, Phase::Talk, false}));
  // advance() adds the step to time and returns true only on the step that first reaches 0.25. It
  // sets switched, so later steps return false.
  EXPECT_FALSE(fade.advance(0.125f));
  EXPECT_FALSE(fade.switched);
  EXPECT_TRUE(fade.advance(0.125f));  // exactly 0.25 switches
  EXPECT_TRUE(fade.switched);
  EXPECT_FALSE(fade.ended());
  EXPECT_FALSE(fade.advance(0.125f));  // the switch comes once
  EXPECT_FALSE(fade.ended());
  EXPECT_FALSE(fade.advance(0.125f));
  EXPECT_TRUE(fade.ended());  // exactly 0.5 ends

  // One long step crosses both the switch and the end.
  Transition jump = Transition::toward(Phase::Intro);
  // A 0.6 step crosses 0.25 and 0.5 at once; advance still reports the switch, and the fade has
  // also ended.
  EXPECT_TRUE(jump.advance(0.6f));
  EXPECT_TRUE(jump.ended());

  // Just short of the midpoint nothing switches.
  Transition early = Transition::toward(Phase::Intro);
  // The float just below 0.25 does not switch, so the midpoint comparison is >= with no rounding
  // slack.
  EXPECT_FALSE(early.advance(std::nextafter(0.25f, 0.0f)));
}

TEST(Flow, TalkRevealsCharactersNotBytes) {
  // 12 characters in 25 bytes.
  Talk talk{Line{"Ñañé → 日本語 ✓"}, std::nullopt, 0.0f};
  // length() counts characters, not UTF-8 bytes, and every reveal count below depends on that.
  ASSERT_EQ(talk.line.length(), 12u);
  struct Case {
    float time;
    std::size_t reveal;
    bool finished;
  };
  // Reveal runs at 42 characters per second, the rate at which 21 characters finish at 0.5 below.
  // At 0.1 that is 4.2, floored to 4, and 0.25 gives 10.5, floored to 10. At 0.5 the 21 is capped
  // at the line's 12, as is 1e30. Negative and NaN times reveal 0 and are unfinished.
  const Case cases[] = {{0.0f, 0, false},   {-1.0f, 0, false},  {0.1f, 4, false},
                        {0.25f, 10, false}, {0.5f, 12, true},   {1e30f, 12, true},
                        {std::numeric_limits<float>::quiet_NaN(), 0, false}};
  for (const Case& c : cases) {
    talk.time = c.time;
    EXPECT_EQ(talk.reveal(), c.reveal) << c.time;
    EXPECT_EQ(talk.finished(), c.finished) << c.time;
  }
}

TEST(Flow, TalkOfTwentyOneCharactersFinishesAtHalfASecondAndExpiresAfterThreePointOne) {
  // Starting at 0.5 = 21 / 42 s, the whole line is already out on the first check.
  Talk talk{Line{"abcdefghijklmnopqrstu"}, std::nullopt, 0.5f};
  ASSERT_EQ(talk.line.length(), 21u);
  EXPECT_EQ(talk.reveal(), 21u);
  EXPECT_TRUE(talk.finished());
  // finished() uses >= on the full-reveal time, so the float just below 0.5 is still unfinished.
  talk.time = std::nextafter(0.5f, 0.0f);
  EXPECT_FALSE(talk.finished());

  // Expiry comes 2.6 s after full reveal: 21 / 42 + 2.6 = 3.1. Building the limit with the same
  // float expression keeps the strict comparison exact.
  const float limit = 21.0f / 42.0f + 2.6f;
  talk.time = limit;
  EXPECT_FALSE(talk.expired());  // strictly after
  talk.time = std::nextafter(limit, 10.0f);
  EXPECT_TRUE(talk.expired());
}

TEST(Flow, TalkCompleteJumpsToTheWholeLine) {
  Talk talk{Line{"abcdefghijklmnopqrstu"}, std::nullopt, 0.1f};
  // complete() returns the full character count and moves time to 0.51, 0.01 past the 0.5
  // full-reveal point. finished() then holds, and expiry is still 2.6 s away.
  EXPECT_EQ(talk.complete(), 21u);
  EXPECT_FLOAT_EQ(talk.time, 0.51f);
  EXPECT_TRUE(talk.finished());
  EXPECT_FALSE(talk.expired());

  talk.time = 2.0f;  // already past: kept
  talk.complete();
  EXPECT_EQ(talk.time, 2.0f);

  // NaN is replaced with 0.51 just like an earlier time, even though it compares false with
  // everything.
  talk.time = std::numeric_limits<float>::quiet_NaN();
  talk.complete();
  EXPECT_FLOAT_EQ(talk.time, 0.51f);
}

TEST(Flow, PressSquashesOnlyItsRow) {
  // squash is 0 at time 0, at Press::LENGTH and before 0, and is full at 0.09.
  EXPECT_NEAR((Press{2, Press::LENGTH}).squash(), 0.0f, 1e-6f);
  EXPECT_NEAR((Press{2, 0.09f}).squash(), 1.0f, 1e-6f);
  EXPECT_NEAR((Press{2, 0.0f}).squash(), 0.0f, 1e-6f);
  EXPECT_NEAR((Press{2, -0.5f}).squash(), 0.0f, 1e-6f);

  // A MenuState built from one Press squashes only that Press's row; a default MenuState squashes
  // nothing.
  const MenuState menu{Press{2, 0.09f}};
  EXPECT_NEAR(menu.squash(2), 1.0f, 1e-6f);
  EXPECT_EQ(menu.squash(1), 0.0f);
  EXPECT_EQ(MenuState{}.squash(0), 0.0f);
}

TEST(Flow, TitleRows) {
  const char* labels[] = {"Arcade", "Versus", "Training", "How to Play", "Settings", "Credits", "Quit"};
  // title_row maps exact, case-sensitive labels to rows 0 to 6 in this order; a label cased
  // differently or an empty one gives nullopt.
  for (std::size_t row = 0; row < 7; ++row) EXPECT_EQ(zorv_core::flow::title_row(labels[row]), row);
  EXPECT_EQ(zorv_core::flow::title_row("arcade"), std::nullopt);
  EXPECT_EQ(zorv_core::flow::title_row(""), std::nullopt);
}

}  // namespace
