/*
 * Decides who fights where in the next match, keeps per-seat damage and combo counts while it
 * runs, and settles what follows a knockout. The knockout countdown or a skip calls
 * finish_knockout, which records a spectated round, sends an arcade loss to Continue, or credits
 * an arcade win in the save before fading to Results.
 */
#include <algorithm>
#include <cstdint>

#include "scalars/math.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/arcade.hpp"

// Between the menus and the match rules: who fights where in the next match,
// the statistics of a running match, and what follows a knockout.
namespace zorv_core::app {

namespace {

// The opponent when nobody chose one, or when the choice is the player's
// own fighter.
CharacterKind stand_in(CharacterKind player) {
  return player == CharacterKind::TurboMechaKestri ? CharacterKind::Dusko : CharacterKind::TurboMechaKestri;
}

}  // namespace

MatchSetup App::match_setup() const {
  MatchSetup out;
  out.area = area;
  out.level = save.settings.difficulty;

  if (mode == Mode::Arcade && arcade_kind) {
    const std::size_t s = std::min(arcade_stage, arcade::STAGE_COUNT - 1);
    const auto& stage = arcade::LADDER[s];
    out.area = stage.area_ref();
    // Stage difficulty shifts the setting around 3 and is kept in 1 to 5: setting 3 with stage 4
    // gives 4, setting 1 with stage 1 gives -1 and then 1.
    const int level = int{save.settings.difficulty} + int{stage.difficulty} - 3;
    out.level = static_cast<std::uint8_t>(scalars::clamp(level, 1, 5));
    out.kinds = {*arcade_kind, arcade::opponent(*arcade_kind, s)};
  } else if (mode == Mode::LocalParty) {
    for (const auto& entry : party.counted()) out.kinds.push_back(entry.kind);
  } else {
    // A missing rival, or one equal to the player's kind, is replaced so the two seats differ.
    const CharacterKind opponent = rival && *rival != player_kind ? *rival : stand_in(player_kind);
    out.kinds = {player_kind, opponent};
  }

  // Arcade ignores the hazard and pickup settings.
  if (mode == Mode::Arcade) {
    out.hazards = options::Hazards::All;
    out.pickups = options::PickupRate::Normal;
  } else {
    out.hazards = save.settings.hazards;
    out.pickups = save.settings.pickups;
  }
  return out;
}

bool App::boss_fight() const {
  return mode == Mode::Arcade && arcade_kind && arcade_stage == arcade::STAGE_COUNT - 1 &&
         *arcade_kind != CharacterKind::TurboMechaKestri;
}

std::uint32_t App::series_round() const {
  if (spectating()) return spectate.rounds_watched;
  if (mode == Mode::Arcade && arcade_kind) return stage_losses;
  return 0;
}

void App::reset_stats(std::span<const float> hps) {
  damage = {};
  combo = {};
  best_combo = {};
  for (std::size_t i = 0; i < STAT_SLOTS; ++i) last_hp[i] = i < hps.size() ? hps[i] : 0.0f;
  match_clock = 0.0f;
}

// A hit is a life drop over 0.01 since the last step; it is credited to the slot of the seat's
// rival. A drop while free starts a combo at 1, otherwise extends it; a free step without a drop
// ends it. Example: 100 to 92 while not free adds 8 damage and one combo hit.
void App::track_stats(float dt, std::span<const Vitals> vitals) {
  static constexpr float DROP = 0.01f;  // smaller changes of life are not hits
  match_clock += dt;
  const std::size_t n = std::min(vitals.size(), STAT_SLOTS);
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const Vitals& v = vitals[i];
    // The rival index is clamped so a stray value cannot pass the counted slots.
    const std::size_t slot = std::min(v.rival, n - 1);
    const float drop = last_hp[i] - v.hp;
    last_hp[i] = v.hp;
    if (drop > DROP) {
      damage[slot] += drop;
      combo[slot] = v.free ? 1 : combo[slot] + 1;
      best_combo[slot] = std::max(best_combo[slot], combo[slot]);
    } else if (v.free) {
      combo[slot] = 0;
    }
  }
}

void App::advance_knockout(float dt, bool skip) {
  if (phase != Phase::Knockout) return;
  countdown -= dt;
  if (skip || countdown <= 0.0f) finish_knockout();
}

void App::finish_knockout() {
  // While the fade of an earlier call runs the phase is still Knockout;
  // acting again would count the round or the win twice.
  if (transition || phase != Phase::Knockout) return;

  if (spectating()) {
    const spectate::Round round{match_clock, {best_combo[0], best_combo[1]}};
    const bool reached = spectate.record_round(round, winner != 0);
    fade_to(reached ? Phase::Verdict : Phase::Intro);
    return;
  }

  if (mode == Mode::Arcade && arcade_kind) {
    if (winner != 0) {
      // A loss counts both a continue and a loss on this stage, which series_round reports.
      ++continues;
      ++stage_losses;
      fade_to(Phase::Continue);
      return;
    }
    const std::size_t s = std::min(arcade_stage, arcade::STAGE_COUNT - 1);
    const auto& stage = arcade::LADDER[s];
    ++save.wins;
    // best_step is one-based: clearing stage index 2 records 3.
    save.best_step = std::max(save.best_step, static_cast<std::uint32_t>(s + 1));
    // The last-stage test comes first so LADDER[s + 1] is never read past the end; a star is given
    // only when the world's final stage is a Boss area.
    const bool closes_world = s == arcade::STAGE_COUNT - 1 || arcade::LADDER[s + 1].world != stage.world;
    if (closes_world && world::area(stage.area_ref()).kind == world::AreaKind::Boss) {
      ++save.stars[stage.world % save::WORLD_COUNT];
    }
    store.save(save);
    fade_to(Phase::Results);
    return;
  }

  fade_to(Phase::Results);
}

}  // namespace zorv_core::app
