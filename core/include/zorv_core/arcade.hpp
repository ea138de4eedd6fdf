#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zorv_core/roster.hpp"
#include "zorv_core/world.hpp"

// The arcade ladder: twelve stages, three in each world, climbed one won
// match at a time; who the player meets on each, what is said before each
// match, and the computer's skill at a difficulty.
namespace zorv_core::arcade {

using roster::CharacterKind;

inline constexpr std::size_t STAGE_COUNT = 12;
inline constexpr std::size_t STAGES_PER_WORLD = 3;

// One stage of the ladder, constant.
struct ArcadeStage {
  std::size_t world = 0;
  std::size_t area = 0;
  std::string_view name;
  std::string_view blurb;
  std::uint8_t difficulty = 1;  // 1..5
  std::optional<CharacterKind> rival;  // a fixed opponent on two stages

  world::AreaRef area_ref() const { return world::AreaRef{world, area}; }
};

// The ladder, stages 0 to 11. Area 2 of each world is its boss area, so
// stages 2, 5, 8 and 11 close their world.
extern const std::array<ArcadeStage, STAGE_COUNT> LADDER;

// The stage where a run through a world begins: 0, 3, 6 or 9.
constexpr std::size_t first_stage(std::size_t world) { return STAGES_PER_WORLD * (world % 4); }

// The fighter that a player of kind k meets on stage s: the stage's rival
// when it has one that is not k, else Turbo Mecha Kestri (Dusko for a Turbo
// Mecha Kestri player).
CharacterKind opponent(CharacterKind k, std::size_t s);

// A line spoken before a match, and who speaks it (none: narration).
struct TalkLine {
  std::string_view text;
  std::optional<CharacterKind> speaker;

  friend bool operator==(const TalkLine&, const TalkLine&) = default;
};

// The line before stage s of a run that began at stage `first`: the
// opponent's greeting of the player's fighter on the first stage, the
// stage's own line after it.
TalkLine talk_line(CharacterKind k, std::size_t s, std::size_t first);

// Each champion's last word after the ladder's final match, by fighter kind
// (the final opponent, the Turbo Mecha, is scrap; the Turbo Mecha itself
// reports). Both graphics styles show these on the ending.
inline constexpr std::array<std::string_view, roster::KIND_COUNT> ENDING_LINES{
    "Yahoo! That was the last one! The Turbo Mecha is scrap. Up for another run?",
    "Was that really the last one? The Turbo Mecha is scrap... and I did it. Me?! Wow!",
    "That was the last one! Too slow, Mecha. Catch you on the next run!",
    "Skarn Control. The Turbo Mecha is scrap. That is all the proof I needed.",
    "Tamble! The Turbo Mecha is scrap... and it tasted terrible. Time for fruit!",
    "Ladder cleared. All opponents defeated. Systems cooling down.",
    "Gwahahaha! The Turbo Mecha is scrap, the island is mine! Now bring me my crown!",
    "Wehehehe! The Turbo Mecha is scrap, and the scrap is mine. Every last coin of it!",
};

// The computer's skill at a difficulty: 0.3 at 0 and 1, up by 0.15 per
// level to 0.9 at 5 and above.
float brain_difficulty(std::uint8_t difficulty);

// The kind `step` places further on, wrapping over the eight.
CharacterKind cycle(CharacterKind kind, std::uint8_t step);

}  // namespace zorv_core::arcade
