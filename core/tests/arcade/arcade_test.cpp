/*
 * Checks the arcade ladder's fixed data and the pure helpers that read it: stage table, opponent
 * choice, talk lines, brain difficulty and cycling through character kinds. Each test rebuilds its
 * expectation from a literal table or a rule written out in the test, so any change to ladder
 * text, rivals or difficulties must be mirrored here. The talk tests compute expected speakers
 * through arcade::opponent, so they lean on the opponent rule checked just before them.
 */
#include "zorv_core/arcade.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "scalars/text.hpp"

namespace {

using zorv_core::arcade::LADDER;
using zorv_core::arcade::TalkLine;
using zorv_core::roster::ALL_KINDS;
using zorv_core::roster::CharacterKind;
namespace arcade = zorv_core::arcade;
using K = CharacterKind;

// One row per ladder stage in order; a null rival means the stage falls back to the default
// opponent rule checked in the next test.
TEST(ArcadeLadder, TwelveStagesWithTheirAreasTextsDifficultiesAndRivals) {
  struct Row {
    std::size_t world, area;
    std::string_view name, blurb;
    unsigned difficulty;
    std::optional<K> rival;
  };
  const Row rows[] = {
      {0, 0, "Island Warm-up", "A quick spar on the grassy island to shake off the rust.", 1, std::nullopt},
      {0, 1, "Island Chase", "The whole island is the arena now. Find your rival and keep up.", 1, std::nullopt},
      {0, 2, "Canopy Clash", "Up in the branches, the rival stops holding back.", 2, std::nullopt},
      {1, 0, "Sky Climb", "The tower walls are made for running. Chase them up.", 2, K::Kestri},
      {1, 1, "Tower Run", "Two towers, one bridge in the night sky, and nowhere to hide.", 2, std::nullopt},
      {1, 2, "Summit Showdown", "On the top of the peak, nobody is holding back.", 3, std::nullopt},
      {2, 0, "Dune Run", "Hot sand and steep ramps reward speed.", 3, K::Dusko},
      {2, 1, "Desert Crossing", "Canyons, ruins and a hollow pyramid between you and your rival.", 3,
       std::nullopt},
      {2, 2, "Pyramid Duel", "The pyramid steps are the last stand of the desert.", 4, std::nullopt},
      {3, 0, "Ember Gate", "The fortress floor burns. Keep your feet off the lava.", 4, std::nullopt},
      {3, 1, "Lava Keep", "Hop the basalt, climb the keep, and finish it in the heat.", 4, std::nullopt},
      {3, 2, "Final Boss", "On the Magma Throne the final rival pushes every limit.", 5, std::nullopt},
  };
  // Asserted rather than expected so the loop below never indexes past the twelve rows when the
  // ladder grows.
  ASSERT_EQ(LADDER.size(), std::size(rows));
  for (std::size_t s = 0; s < LADDER.size(); ++s) {
    const auto& stage = LADDER[s];
    EXPECT_EQ(stage.world, rows[s].world) << s;
    EXPECT_EQ(stage.area, rows[s].area) << s;
    EXPECT_EQ(stage.area_ref(), (zorv_core::world::AreaRef{rows[s].world, rows[s].area})) << s;
    EXPECT_EQ(stage.name, rows[s].name) << s;
    EXPECT_EQ(stage.blurb, rows[s].blurb) << s;
    EXPECT_EQ(stage.difficulty, rows[s].difficulty) << s;
    EXPECT_EQ(stage.rival, rows[s].rival) << s;
  }
  // The table puts three stages in each world, so world 3 starts at stage 9.
  EXPECT_EQ(arcade::first_stage(0), 0u);
  EXPECT_EQ(arcade::first_stage(3), 9u);
}

TEST(ArcadeLadder, OpponentIsTheStageRivalUnlessItIsThePlayer) {
  for (const K k : ALL_KINDS) {
    for (std::size_t s = 0; s < LADDER.size(); ++s) {
      // Default opponent is TurboMechaKestri, or Dusko when the player is TurboMechaKestri; stage
      // 3's rival Kestri and stage 6's rival Dusko override it unless the player is that rival.
      // Example: Kestri on stage 3 keeps the default, TurboMechaKestri.
      K expected = k == K::TurboMechaKestri ? K::Dusko : K::TurboMechaKestri;
      if (s == 3 && k != K::Kestri) expected = K::Kestri;
      if (s == 6 && k != K::Dusko) expected = K::Dusko;
      EXPECT_EQ(arcade::opponent(k, s), expected) << int(k) << " on " << s;
    }
  }
  // The cases that read oddly: Kestri meets the tin can on its own rival
  // stage; the tin can meets Dusko everywhere but stage 3.
  EXPECT_EQ(arcade::opponent(K::Kestri, 3), K::TurboMechaKestri);
  EXPECT_EQ(arcade::opponent(K::TurboMechaKestri, 6), K::Dusko);
  EXPECT_EQ(arcade::opponent(K::TurboMechaKestri, 3), K::Kestri);
}

// The third argument is the run's first stage: on that stage the greeting comes back, on later
// stages the fixed stage line.
TEST(ArcadeTalk, GreetingOnTheFirstStageThenTheStageLines) {
  // A run from stage 3: the greeting there, the stage lines after.
  EXPECT_EQ(arcade::talk_line(K::Dusko, 3, 3),
            (TalkLine{"Target acquired. Dusko. Your island ends here.", K::Kestri}));
  EXPECT_EQ(arcade::talk_line(K::Dusko, 4, 3),
            (TalkLine{"Two towers. One of us falls from them.", K::TurboMechaKestri}));
  // The stage line of 3 on a run from 0 is the player's own.
  EXPECT_EQ(arcade::talk_line(K::Gravok, 3, 0), (TalkLine{"Up the tower, then. Try to keep up!", K::Gravok}));

  // Speaker codes are mapped to expected kinds at the comparison below; stage 0 is absent because
  // a run from 0 always greets there.
  struct Line {
    std::size_t stage;
    std::string_view text;
    char speaker;  // 'p' the player, 'o' the opponent, 'n' narration
  };
  const Line lines[] = {
      {1, "The whole island? Fine. Try to keep up!", 'p'},
      {2, "Into the trees, then. Nowhere left to run.", 'o'},
      {3, "Up the tower, then. Try to keep up!", 'p'},
      {4, "Two towers. One of us falls from them.", 'o'},
      {5, "You are running out of tricks... and out of tower.", 'o'},
      {6, "The sand slows you down. It does not slow me.", 'o'},
      {7, "Hot, wide and full of sand. Let's cross it fast.", 'p'},
      {8, "The pyramid is my ground. You will not climb it.", 'o'},
      {9, "A fortress on a volcano. Of course it is.", 'p'},
      {10, "Every step here burns. Stand still and melt.", 'o'},
      {11, "FINAL BATTLE! Your rival has pushed every limit to the maximum!", 'n'},
  };
  for (const K k : ALL_KINDS) {
    for (const Line& l : lines) {
      const TalkLine got = arcade::talk_line(k, l.stage, 0);
      EXPECT_EQ(got.text, l.text) << l.stage;
      // 'p' expects the player's own kind, 'o' the stage's opponent for that player, and narration
      // expects no speaker.
      const std::optional<K> speaker =
          l.speaker == 'p' ? std::optional<K>(k) : l.speaker == 'o' ? std::optional<K>(arcade::opponent(k, l.stage))
                                                                    : std::nullopt;
      EXPECT_EQ(got.speaker, speaker) << int(k) << " on " << l.stage;
    }
  }
}

TEST(ArcadeTalk, EveryFighterHasAShortGreetingSpokenByTheOpponent) {
  // Indexed by the kind's underlying value; null entries are greetings only checked for being
  // non-empty and short.
  const std::optional<std::string_view> given[] = {
      "Target acquired. Dusko. Your island ends here.",
      std::nullopt,
      "Target acquired. Kestri. The original model is obsolete.",
      std::nullopt,
      "Target acquired. Tamble. Organic dinosaur. Expected resistance: minimal.",
      std::nullopt,
      "Target acquired. Gravok. Large, slow and flammable. Expected resistance: noise.",
      "Target acquired. Vorsk. Greedy, loud and unplugged. Expected resistance: gas.",
  };
  for (const K k : ALL_KINDS) {
    // Greetings are tried from each world's first stage; the text depends only on the kind, while
    // the speaker follows the opponent at that stage.
    for (const std::size_t first : {0u, 3u, 6u, 9u}) {
      const TalkLine got = arcade::talk_line(k, first, first);
      EXPECT_EQ(got.speaker, arcade::opponent(k, first));
      const auto i = static_cast<std::size_t>(k);
      if (given[i]) {
        EXPECT_EQ(got.text, *given[i]);
      } else {
        // Ours: one short line like the others.
        EXPECT_FALSE(got.text.empty());
        // The 90 limit is measured with char_count, not with the string's byte size.
        EXPECT_LE(scalars::text::char_count(got.text), 90u) << got.text;
      }
    }
  }
  // The greetings only checked for length must still name their own fighter.
  EXPECT_NE(arcade::talk_line(K::Pelton, 0, 0).text.find("Pelton"), std::string_view::npos);
  EXPECT_NE(arcade::talk_line(K::Umbrak, 0, 0).text.find("Umbrak"), std::string_view::npos);
  // The tin can's greeting comes from Dusko, or from Kestri on a run from 3.
  EXPECT_EQ(arcade::talk_line(K::TurboMechaKestri, 0, 0).speaker, K::Dusko);
  EXPECT_EQ(arcade::talk_line(K::TurboMechaKestri, 3, 3).speaker, K::Kestri);
}

TEST(ArcadeSkill, BrainDifficultyIsOneFusedStepFromTheMiddle) {
  struct Case {
    unsigned d;
    float step;  // min(d, 5) - 3, with 0 counted as 1
    float about;
  };
  const Case cases[] = {{0, -2, 0.3f}, {1, -2, 0.3f}, {2, -1, 0.45f}, {3, 0, 0.6f},
                        {4, 1, 0.75f}, {5, 2, 0.9f},  {6, 2, 0.9f},   {255, 2, 0.9f}};
  for (const Case& c : cases) {
    const float got = arcade::brain_difficulty(static_cast<std::uint8_t>(c.d));
    // Compared exactly with fma, so the implementation must round the same way; e.g. d = 4 gives
    // step 1 and 1 × 0.15 + 0.6 = 0.75, while d = 0 is treated like 1 and gives 0.3.
    EXPECT_EQ(got, std::fma(c.step, 0.15f, 0.6f)) << c.d;
    EXPECT_NEAR(got, c.about, 1e-6f) << c.d;
  }
}

TEST(ArcadeCycle, StepsThroughTheKindsWrapping) {
  // Vorsk is the last kind, so stepping one past it wraps to Dusko, the first.
  EXPECT_EQ(arcade::cycle(K::Vorsk, 1), K::Dusko);
  EXPECT_EQ(arcade::cycle(K::Kestri, 3), K::TurboMechaKestri);
  // A large step wraps modulo the number of kinds rather than clamping.
  EXPECT_EQ(arcade::cycle(K::Pelton, 255), K::Dusko);  // (1 + 255) mod 8
}

}  // namespace
