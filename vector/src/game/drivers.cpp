#include <cstdint>
#include <variant>

#include "draws.hpp"
#include "scalars/math.hpp"
#include "zorv_vector/game.hpp"

// The two set pieces the vector front-end starts, steps and ends on top of
// the rules: the super cut, which freezes the match for its cut-in and ends
// in a blast, and the rush, a mashing duel of two seconds.
namespace zorv_vector::game {

bool Game::try_super_cut(std::size_t i) {
  if (i >= fighters.size() || fighters.size() < 2) return false;
  const std::size_t foe = nearest_foe(i);
  if (!SuperCut::ready(fighters[i], fighters[foe])) return false;

  // Spends the energy, ends every running action and grab, announces the
  // cut (sound 27) and asks for its flash.
  Impact start;
  super_cut = SuperCut::start(fighters, i, foe, events, start);
  shake_offset = Vec{0.0f, 0.0f};
  punch = 0.0f;
  hit_stop = 0.0f;
  if (start.flash && app.shake < start.flash->strength) {
    app.shake = start.flash->strength;
    app.shake_decay = start.flash->strength / scalars::max(start.flash->duration, 0.01f);
  }
  flush_events();
  return true;
}

bool Game::update_super_cut(float dt) {
  if (!super_cut) return false;
  const auto report = super_cut->advance(dt);
  if (std::holds_alternative<zorv_core::fight::super_cut::Impact>(report)) {
    app.audio.play(SOUND_SUPER_STAGE);
  } else if (const auto* end = std::get_if<zorv_core::fight::super_cut::Finished>(&report)) {
    const std::size_t attacker = end->attacker;
    const std::size_t target = end->target;
    super_cut.reset();
    Impact impact;
    detail::lend(rng, [&](std::uint32_t& raw) {
      zorv_core::fight::super_cut::blast(fighters, attacker, target, raw, events, impact);
    });
    flush_events();
    apply(impact);
  }
  return true;
}

void Game::start_rush(std::size_t i) {
  if (i >= fighters.size() || fighters.size() < 2) return;
  const std::size_t target = nearest_foe(i);
  app.phase = Phase::Rush;
  app.countdown = RUSH_COUNTDOWN;
  rush = Rush::begin(i, target);
  rush.engage(fighters, level, events);
  flush_events();
  punch = scalars::max(punch, 8.0f);
}

}  // namespace zorv_vector::game
