/*
 * Defines the arcade ladder and chooses, for each stage, the opponent, the line spoken before the
 * fight and who speaks it. It also maps a difficulty setting to a value for the computer opponent,
 * and steps a character kind through the roster order with wraparound. talk_line relies on
 * opponent, and both index the ladder and the line tables by stage number.
 */
#include "zorv_core/arcade.hpp"

#include <cmath>

#include "scalars/math.hpp"

namespace zorv_core::arcade {

namespace {

using K = CharacterKind;

// Who speaks a stage line; Narrator lines have no speaker.
enum class Voice : std::uint8_t { Player, Opponent, Narrator };

struct StageLine {
  std::string_view text;
  Voice voice;
};

// The greeting a run opens with, by the player's kind, spoken by the
// opponent.
constexpr std::array<std::string_view, roster::KIND_COUNT> GREETINGS = {
    "Target acquired. Dusko. Your island ends here.",
    "Target acquired. Pelton. Taller, greener, slower. Expected resistance: polite.",
    "Target acquired. Kestri. The original model is obsolete.",
    "Target acquired. Umbrak. Quills, hover shoes and attitude. Expected resistance: smoke.",
    "Target acquired. Tamble. Organic dinosaur. Expected resistance: minimal.",
    "A tin can with a turbo? Let's see how fast you rust.",
    "Target acquired. Gravok. Large, slow and flammable. Expected resistance: noise.",
    "Target acquired. Vorsk. Greedy, loud and unplugged. Expected resistance: gas.",
};

// The line before each stage that does not open a run; stage 0 always
// opens one.
constexpr std::array<StageLine, STAGE_COUNT> STAGE_LINES = {{
    {"", Voice::Narrator},
    {"The whole island? Fine. Try to keep up!", Voice::Player},
    {"Into the trees, then. Nowhere left to run.", Voice::Opponent},
    {"Up the tower, then. Try to keep up!", Voice::Player},
    {"Two towers. One of us falls from them.", Voice::Opponent},
    {"You are running out of tricks... and out of tower.", Voice::Opponent},
    {"The sand slows you down. It does not slow me.", Voice::Opponent},
    {"Hot, wide and full of sand. Let's cross it fast.", Voice::Player},
    {"The pyramid is my ground. You will not climb it.", Voice::Opponent},
    {"A fortress on a volcano. Of course it is.", Voice::Player},
    {"Every step here burns. Stand still and melt.", Voice::Opponent},
    {"FINAL BATTLE! Your rival has pushed every limit to the maximum!", Voice::Narrator},
}};

}  // namespace

// Four worlds with three areas each, in order. Only stages 3 and 6 name a fixed rival, and those
// are the two stages that opponent checks.
const std::array<ArcadeStage, STAGE_COUNT> LADDER = {{
    {0, 0, "Island Warm-up", "A quick spar on the grassy island to shake off the rust.", 1, std::nullopt},
    {0, 1, "Island Chase", "The whole island is the arena now. Find your rival and keep up.", 1, std::nullopt},
    {0, 2, "Canopy Clash", "Up in the branches, the rival stops holding back.", 2, std::nullopt},
    {1, 0, "Sky Climb", "The tower walls are made for running. Chase them up.", 2, K::Kestri},
    {1, 1, "Tower Run", "Two towers, one bridge in the night sky, and nowhere to hide.", 2, std::nullopt},
    {1, 2, "Summit Showdown", "On the top of the peak, nobody is holding back.", 3, std::nullopt},
    {2, 0, "Dune Run", "Hot sand and steep ramps reward speed.", 3, K::Dusko},
    {2, 1, "Desert Crossing", "Canyons, ruins and a hollow pyramid between you and your rival.", 3, std::nullopt},
    {2, 2, "Pyramid Duel", "The pyramid steps are the last stand of the desert.", 4, std::nullopt},
    {3, 0, "Ember Gate", "The fortress floor burns. Keep your feet off the lava.", 4, std::nullopt},
    {3, 1, "Lava Keep", "Hop the basalt, climb the keep, and finish it in the heat.", 4, std::nullopt},
    {3, 2, "Final Boss", "On the Magma Throne the final rival pushes every limit.", 5, std::nullopt},
}};

// At stage 3 or 6, the ladder's rival fights unless the player is that same kind. Every other case
// faces TurboMechaKestri, or Dusko when the player is TurboMechaKestri. For example, a Kestri
// player at stage 3 matches the rival, so faces TurboMechaKestri.
CharacterKind opponent(CharacterKind k, std::size_t s) {
  if (s == 3 || s == 6) {
    const auto rival = LADDER[s].rival;
    if (rival && *rival != k) return *rival;
  }
  return k == K::TurboMechaKestri ? K::Dusko : K::TurboMechaKestri;
}

TalkLine talk_line(CharacterKind k, std::size_t s, std::size_t first) {
  const CharacterKind o = opponent(k, s);
  // Stage 0 has no line of its own: a run can only begin there.
  if (s == first || s == 0) return TalkLine{GREETINGS[roster::tile(k) % roster::KIND_COUNT], o};
  // Past the last stage (which no run reaches) the last line stands.
  const auto& line = STAGE_LINES[scalars::min(s, STAGE_COUNT - 1)];
  switch (line.voice) {
    case Voice::Player: return TalkLine{line.text, k};
    case Voice::Opponent: return TalkLine{line.text, o};
    case Voice::Narrator: break;
  }
  // A Narrator line returns with no speaker.
  return TalkLine{line.text, std::nullopt};
}

// Treats 0 as 1 and caps values at 5, then maps 0.6 + 0.15 × (level - 3): level 1 gives 0.3, level
// 3 gives 0.6 and level 5 gives 0.9.
float brain_difficulty(std::uint8_t difficulty) {
  const int level = difficulty == 0 ? 1 : scalars::min<int>(difficulty, 5);
  return std::fma(static_cast<float>(level - 3), 0.15f, 0.6f);
}

// For example, stepping 1 from the last kind in the order wraps to the first.
CharacterKind cycle(CharacterKind kind, std::uint8_t step) {
  return roster::ALL_KINDS[(static_cast<std::size_t>(roster::tile(kind)) + step) % roster::KIND_COUNT];
}

}  // namespace zorv_core::arcade
