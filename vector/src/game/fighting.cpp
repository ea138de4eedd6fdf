#include <cmath>
#include <cstdint>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/stage.hpp"
#include "zorv_vector/game.hpp"

// The match step of the Fighting phase. The rules offer the operations; the
// order in which they run is the game's feel and is fixed here: super-cut
// chances, intents, facing, the stage, the fighters, stomps and blocks,
// hazards, the boss, melee and grabs, projectiles and clashes, pickups,
// knockouts and the rush trigger, statistics. The events of every rules
// call become effects and sounds at once.
namespace zorv_vector::game {

namespace {

using zorv_core::flow::Mode;
namespace stage = zorv_core::fight::stage;
namespace combat = zorv_core::fight::combat;
using effects::Effect;

constexpr effects::Colour WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr zorv_core::fight::event::Rgba KNOCKOUT_GLOW{255, 220, 140, 255};
constexpr zorv_core::fight::event::Rgba SCORCH{255, 138, 80, 255};
constexpr zorv_core::fight::event::Rgba DEBRIS{74, 52, 46, 255};

// A big hit flashes the screen this much for this long.
constexpr float BIG_HIT_PUNCH = 15.0f;
constexpr float BIG_HIT_FLASH = 0.4f;
constexpr float BIG_HIT_RATE = 2.2222222f;

// The knockout's freeze before the slow motion.
constexpr float KNOCKOUT_HIT_STOP = 0.3f;

Effect still_effect(std::uint8_t kind, Vec at, const effects::Colour& colour, float parameter, float angle) {
  Effect e;
  e.position = at;
  e.life = effects::KIND_LIFE[kind];
  e.colour = colour;
  e.parameter = parameter;
  e.angle = angle;
  e.kind = kind;
  return e;
}

}  // namespace

bool Game::boss_at_work() const { return boss && boss->scripted(); }

Brain& Game::brain_of(std::size_t i, Rng*& generator) {
  if (i == 0 && watching()) {
    generator = &rng2;
    return spectator_brain;
  }
  generator = &rng;
  if (app.mode == Mode::LocalParty && i < brains.size()) return brains[i];
  return computer_brain;
}

void Game::update_fighting(float dt, const MenuInput& menu, const Intent& player) {
  // Back pauses the match at once.
  if (app.pause_requested(menu)) return;

  if (fighters.size() >= 2) {
    // A hit-stop freezes everything but the statistics.
    if (hit_stop > 0.0f) {
      hit_stop -= dt;
    } else if (!super_cut_chances()) {
      take_intents(dt, player);
      turn_fighters();
      stage::advance_stage(level, fighters, dt);
      fighter_steps(dt);
      contacts();
      hazards();

      // The boss, unless the computers are passive or the match casual.
      if (boss) {
        if (!computer_brain.idle && !casual) {
          Impact impact;
          zorv_core::fight::boss::BossContext ctx{fighters, projectiles, events, impact, rng};
          boss->update(ctx, dt);
          flush_events();
          apply(impact);
        }
        age_boss_talk(dt);
      }

      // Melee, then grabs.
      Impact impact = combat::resolve_melee(fighters, events);
      combat::resolve_grabs(fighters, level, events, impact);
      flush_events();

      // Projectiles fly; shots buried in solid ground are gone.
      for (Projectile& p : projectiles) p.advance(level, dt);
      std::erase_if(projectiles, [this](const Projectile& p) {
        if (p.kind == zorv_core::fight::projectile::ProjectileKind::Beam) return false;
        p.shape_into(scratch_.shot_shape);
        return level.overlaps_solid(scratch_.shot_shape);
      });

      // Beam locks, clashes, projectile hits.
      combat::lock_beam_clashes(projectiles, clashes, events, impact);
      combat::update_clashes(clashes, projectiles, events, impact, dt);
      combat::resolve_projectiles(fighters, projectiles, events, impact);
      flush_events();
      apply(impact);
      if (impact.punch >= BIG_HIT_PUNCH && app.shake < BIG_HIT_FLASH) {
        app.shake = BIG_HIT_FLASH;
        app.shake_decay = BIG_HIT_RATE;
      }

      // Pickups, collected only by the fighters still in.
      const std::size_t n = fighters.size();
      for (std::size_t i = 0; i < n; ++i) scratch_.may_collect[i] = alive(i);
      Impact collected;
      pickups.update(level, fighters, std::span<const bool>(scratch_.may_collect.data(), n), events, collected,
                     dt);
      flush_events();
      apply(collected);

      // New pickups around the fighters still in.
      scratch_.positions.clear();
      for (const std::size_t i : active()) scratch_.positions.push_back(fighters[i].mover.pos);
      pickups.spawn(level, fighters, scratch_.positions, rng, dt);

      // Knockouts end the step; else a rush may start.
      if (!knockouts() && impact.rush) start_rush(*impact.rush);
    }
  }

  // The statistics follow every step, frozen or not.
  track_stats(dt);
}

bool Game::super_cut_chances() {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (!alive(i)) continue;
    const Control c = control(i);
    if (c.computer) {
      if (casual || !(fighters[i].energy >= 100.0f)) continue;
      const bool own_brain = (i == 0 && watching()) || app.mode == Mode::LocalParty;
      if (!own_brain && (boss_at_work() || computer_brain.idle)) continue;
      Rng* generator = nullptr;
      const Brain& brain = brain_of(i, generator);
      const float u = generator->unit();
      if (brain.super_chance() > u && try_super_cut(i)) return true;
    } else {
      if (zorv_core::app::tries_super_cut(app.seat_input(c.seat)) && try_super_cut(i)) return true;
    }
  }
  return false;
}

void Game::take_intents(float dt, const Intent& player) {
  auto& intents = scratch_.intents;
  intents.assign(fighters.size(), Intent{});
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (!alive(i)) continue;
    const Control c = control(i);
    if (c.computer) {
      const std::size_t foe = nearest_foe(i);
      Rng* generator = nullptr;
      Brain& brain = brain_of(i, generator);
      const bool own_brain = (i == 0 && watching()) || app.mode == Mode::LocalParty;
      intents[i] = zorv_core::fight::ai::cpu_intent(brain, fighters[i], fighters[foe], *generator, dt);
      if (!own_brain && boss_at_work()) intents[i] = Intent{};
    } else {
      intents[i] = c.seat == 0 ? player : app.seat_intent(c.seat);
    }
  }
}

void Game::turn_fighters() {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    Fighter& f = fighters[i];
    if (!alive(i)) continue;
    if (f.attack || f.hit_stun > 0.0f || f.crash > 0.0f || f.grab || f.held ||
        f.mover.state == zorv_core::movement::MoveState::Surface) {
      continue;
    }
    if (control(i).computer) {
      f.facing_right = f.mover.pos.x <= fighters[nearest_foe(i)].mover.pos.x;
    } else if (scratch_.intents[i].axis != 0.0f) {
      f.facing_right = scratch_.intents[i].axis > 0.0f;
    }
  }
}

void Game::fighter_steps(float dt) {
  auto& outcomes = scratch_.outcomes;
  outcomes.assign(fighters.size(), {});
  zorv_core::fight::fighter::Context context{level, events, projectiles};
  for (std::size_t k = 0; k < fighters.size(); ++k) {
    if (!alive(k)) continue;
    const auto foe = zorv_core::fight::fighter::FoeView::of(fighters[nearest_foe(k)]);
    outcomes[k] = fighters[k].update(dt, scratch_.intents[k], foe, context);
    flush_events();
  }
}

void Game::contacts() {
  for (std::size_t k = 0; k < fighters.size(); ++k) {
    const auto& o = scratch_.outcomes[k];

    // A bounce off a rival's head stomps the nearest foe.
    if (o.move_event == static_cast<std::uint8_t>(zorv_core::movement::MoveEvent::Bounce)) {
      const std::size_t victim = nearest_foe(k);
      fighters[victim].take_stomp(events);
      flush_events();
      fighters[victim].rival = k;
      punch = scalars::max(punch, 4.0f);
    }

    // A pursuit rings out from the fighter.
    if (o.pursued) {
      effects.push_back(still_effect(effects::KIND_RING, fighters[k].mover.pos, WHITE, 40.0f, 0.0f));
    }

    // A hard crash breaks blocks and throws their debris back.
    if (o.impact) {
      const Vec p = o.impact->point;
      const float s = o.impact->strength;
      stage::break_blocks(level, *o.impact, rng, events);
      flush_events();
      punch = scalars::max(punch, 14.0f * s + 8.0f);
      hit_stop = scalars::max(hit_stop, 0.08f * s + 0.05f);

      const Vec d = p - fighters[k].mover.pos;
      const Vec n = std::fabs(d.y) > std::fabs(d.x) ? Vec{0.0f, -scalars::signum(d.y)}
                                                    : Vec{-scalars::signum(d.x), 0.0f};
      effects.push_back(still_effect(effects::KIND_SLASH, p, WHITE, 60.0f * s + 60.0f, 0.0f));
      effects.push_back(still_effect(effects::KIND_SCORCH, p, effects::colour_of(SCORCH), 60.0f * s + 50.0f,
                                     scalars::atan2(n.x, -n.y)));
      const int pieces = 4 + scalars::saturate<int>(std::floor(6.0f * s));
      for (int piece = 0; piece < pieces; ++piece) {
        const float u1 = rng.unit();
        const float u2 = rng.unit();
        const float u3 = rng.unit();
        const float a = 640.0f * u1 - 320.0f;
        const float b = 360.0f * u2 + 260.0f;
        const float size = 5.0f * u3 + 4.0f;
        Effect e = still_effect(effects::KIND_DEBRIS, p, effects::colour_of(DEBRIS), size, 0.0f);
        e.velocity = Vec{n.x * b + n.y * a, n.y * b + n.x * a};
        effects.push_back(e);
      }
    }
  }
}

void Game::hazards() {
  // Spikes hurt every fighter, eliminated ones lying on them too.
  for (Fighter& f : fighters) {
    if (stage::apply_spikes(f, level, events)) {
      flush_events();
      punch = scalars::max(punch, 6.0f);
    }
  }
  for (std::size_t g = 0; g < fighters.size(); ++g) {
    if (!alive(g)) continue;
    Fighter& f = fighters[g];
    if (stage::on_spring(f, level)) {
      stage::bounce_on_spring(f, events);
      flush_events();
    }
    if (stage::in_kill_zone(f, level)) {
      Impact impact;
      stage::respawn(f, g, level, events, impact);
      flush_events();
      apply(impact);
    }
  }
}

void Game::knock_burst(std::size_t i, float parameter) {
  effects.push_back(still_effect(effects::KIND_BURST, fighters[i].mover.pos, effects::colour_of(KNOCKOUT_GLOW),
                                 parameter, 0.0f));
}

bool Game::knockouts() {
  const std::size_t n = fighters.size();
  for (std::size_t g = 0; g < n; ++g) {
    if (!alive(g) || fighters[g].hp > 0.0f) continue;

    // The boss gets a second life once.
    if (g == 1 && boss) {
      Impact impact;
      const bool lives = boss->survive(fighters[1], events, impact);
      flush_events();
      apply(impact);
      if (lives) continue;
      if (!boss->down) boss->defeat();
    }

    if (n == 2) {
      app.phase = Phase::Knockout;
      app.countdown = KNOCKOUT_COUNTDOWN;
      app.winner = 1 - g;
      knocked_out = g;
      hit_stop = KNOCKOUT_HIT_STOP;
      punch = scalars::max(punch, 16.0f);
      knock_burst(g, 120.0f);
      app.audio.play(SOUND_KNOCKOUT);
      return true;
    }

    // A party: the fighter is out; the match ends with one or none left.
    eliminated[g] = true;
    knock_burst(g, 110.0f);
    app.audio.play(SOUND_KNOCKOUT);
    punch = scalars::max(punch, 12.0f);
    const Active left = active();
    if (left.size() >= 2) continue;
    if (left.empty()) {
      app.winner = std::min(n - 1, fighters[g].rival);
    } else {
      app.winner = left.index[0];
    }
    app.phase = Phase::Knockout;
    app.countdown = KNOCKOUT_COUNTDOWN;
    knocked_out = g;
    hit_stop = KNOCKOUT_HIT_STOP;
    punch = scalars::max(punch, 16.0f);
    knock_burst(g, 120.0f);
    app.audio.play(SOUND_KNOCKOUT);
    return true;
  }
  return false;
}

}  // namespace zorv_vector::game
