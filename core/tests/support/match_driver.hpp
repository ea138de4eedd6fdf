#pragma once

// A headless match: fighters on a level, steered by scripted intents or by
// computer brains, run through the fight rules in the order of one match
// step, collecting the events. For tests and benchmarks; the front-ends
// keep their own match steps. Include as "support/match_driver.hpp".
//
// One step, in order: a running super cut (nothing else runs while it
// does); the rush duel or the hit-stop freeze when either runs; super-cut
// chances; intents; facing; the stage's moving elements; each fighter's
// update; stomps and breakable blocks; spikes, springs and kill zones; the
// boss; melee, then grabs; projectiles, beam locks, clashes and projectile
// hits; pickups; knockouts, then the rush trigger. A knockout ends the
// match: later steps change nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "hullcast/convex.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/ai.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/pickups.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/fight/rush.hpp"
#include "zorv_core/fight/stage.hpp"
#include "zorv_core/fight/super_cut.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/options.hpp"
#include "zorv_core/roster.hpp"

namespace driver {

using zorv_core::fight::ai::Brain;
using zorv_core::fight::boss::Boss;
using zorv_core::fight::combat::Feedback;
using zorv_core::fight::combat::ScreenFlash;
using zorv_core::fight::event::Sink;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::FoeView;
using zorv_core::fight::fighter::Outcome;
using zorv_core::fight::pickups::Pickups;
using zorv_core::fight::projectile::Clash;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;
using zorv_core::fight::super_cut::SuperCut;
using zorv_core::intent::Intent;
using zorv_core::level::Level;
using zorv_core::math::Rng;
using zorv_core::roster::CharacterKind;
using Vec = zorv_core::fight::fighter::Vec;
using Rush = zorv_core::fight::rush::Rush<4>;

inline constexpr float STEP = 1.0f / 60.0f;

enum class Pilot : std::uint8_t { Player, Computer };

// One fighter of the line-up.
struct Entry {
  CharacterKind kind = CharacterKind::Dusko;
  Pilot pilot = Pilot::Computer;
  float skill = 0.6f;  // the brain's, for a computer
};

// How a match starts.
struct Setup {
  std::vector<Entry> entries;  // at most four, one per spawn point
  std::uint32_t seed = 1592594996;
  zorv_core::options::Hazards hazards = zorv_core::options::Hazards::All;
  zorv_core::options::PickupRate pickups = zorv_core::options::PickupRate::Normal;
  bool boss = false;  // fighter 1 is the boss (fighter 0 the player)
};

// The end of the match.
struct Knockout {
  std::size_t winner = 0;
  std::size_t loser = 0;
  friend bool operator==(const Knockout&, const Knockout&) = default;
};

struct Match {
  Level level;
  std::vector<Fighter> fighters;
  std::vector<Pilot> pilots;
  std::vector<Brain> brains;  // one per fighter; only computers' are used
  std::vector<bool> eliminated;
  std::vector<Projectile> projectiles;
  std::vector<Clash> clashes;
  Pickups pickups;
  std::optional<Boss> boss;
  Rng rng;
  // The bare xorshift state of the super's blast and the rush sparks.
  std::uint32_t sparks_state = 0;

  std::optional<SuperCut> super_cut;
  std::optional<Rush> rush;
  float rush_left = 0.0f;
  std::optional<Knockout> knockout;
  float hit_stop = 0.0f;

  // This step's events, and this step's screen feedback (every rule's
  // feedback merged by maximum).
  Sink events;
  float punch = 0.0f;
  std::optional<ScreenFlash> flash;
  std::uint64_t steps = 0;

  // Scratch of one step, kept so that a warmed-up match allocates nothing.
  std::vector<Intent> intents;
  std::vector<Intent> last_intents;
  std::vector<Outcome> outcomes;
  std::vector<Vec> positions;
  std::array<bool, 4> may_collect{};
  hullcast::Convex shot_shape;

  Match(Level built, const Setup& setup) : level(std::move(built)), rng(setup.seed), sparks_state(setup.seed) {
    // Every match start: the stage back home, the hazards choice copied in,
    // springs live unless hazards are off, pickups reset.
    level.reset_stage();
    level.hazards = setup.hazards;
    level.stage.springs_live = setup.hazards != zorv_core::options::Hazards::Off;
    pickups.rate = setup.pickups;
    pickups.reset();

    const float t = level.tile_size;
    const std::size_t n = setup.entries.size() < 4 ? setup.entries.size() : 4;
    fighters.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Entry& e = setup.entries[i];
      const auto body = zorv_core::roster::body(e.kind, t);
      const Vec spawn = level.spawns[i];
      const Vec feet = level.free_feet(spawn.x, spawn.y, body.half_w, body.half_h);
      const bool right = i == 0 || (i >= 2 && feet.x < level.size.x / 2.0f);
      fighters.emplace_back(e.kind, i, feet.x, feet.y, right, t);
      pilots.push_back(e.pilot);
      brains.push_back(Brain::with_skill(e.skill));
    }
    eliminated.assign(fighters.size(), false);
    if (setup.boss && fighters.size() >= 2) boss.emplace();

    intents.assign(fighters.size(), Intent{});
    last_intents.assign(fighters.size(), Intent{});
    outcomes.assign(fighters.size(), Outcome{});
    positions.reserve(fighters.size());
    projectiles.reserve(64);
    clashes.reserve(8);
    events.events.reserve(1024);
  }

  bool over() const { return knockout.has_value(); }
  bool alive(std::size_t i) const { return !eliminated[i]; }

  // The nearest alive fighter other than i (the first on equal distances);
  // with none, the next fighter in the list.
  std::size_t foe_of(std::size_t i) const {
    std::optional<std::size_t> best;
    float best_d = 0.0f;
    for (std::size_t j = 0; j < fighters.size(); ++j) {
      if (j == i || !alive(j)) continue;
      const float d = zorv_core::math::magnitude(fighters[j].mover.pos - fighters[i].mover.pos);
      if (!best || d < best_d) {
        best = j;
        best_d = d;
      }
    }
    if (best) return *best;
    return (i + 1) % fighters.size();
  }

  // One step of 1/60 s. `scripted` holds the players' intents by fighter
  // index (missing ones neutral); a player asks for a super with
  // attack_special on a step after one without it.
  void step(std::span<const Intent> scripted = {}) {
    ++steps;
    events.clear();
    punch = 0.0f;
    flash.reset();

    if (super_cut) {
      run_super_cut();
      return;
    }
    if (knockout) return;
    if (rush) {
      run_rush(scripted);
      return;
    }
    if (hit_stop > 0.0f) {
      hit_stop -= STEP;
      return;
    }
    fight(scripted);
  }

 private:
  const Fighter& boss_fighter() const { return fighters[1]; }

  // The boss runs a move or reels: its fighter gets no brain of its own.
  bool boss_busy() const {
    if (!boss) return false;
    const Fighter& b = boss_fighter();
    return boss->stagger > 0.0f || !boss->resting() || b.hit_stun > 0.0f || b.crash > 0.0f;
  }

  void merge(const Feedback& fb) {
    punch = scalars::max(punch, fb.punch);
    hit_stop = scalars::max(hit_stop, fb.hit_stop);
    if (fb.flash && (!flash || fb.flash->strength > flash->strength)) flash = fb.flash;
  }

  void run_super_cut() {
    const auto report = super_cut->advance(STEP);
    if (const auto* end = std::get_if<zorv_core::fight::super_cut::Finished>(&report)) {
      super_cut.reset();
      Feedback fb;
      zorv_core::fight::super_cut::blast(fighters, end->attacker, end->target, sparks_state, events, fb);
      merge(fb);
    } else if (std::holds_alternative<zorv_core::fight::super_cut::Impact>(report)) {
      events.event(zorv_core::fight::event::CentredSound{28});
    }
  }

  void run_rush(std::span<const Intent> scripted) {
    rush_left -= STEP;
    for (const std::size_t d : {rush->rusher, rush->foe}) {
      if (pilots[d] == Pilot::Player) {
        if (d < scripted.size() && scripted[d].any_strike) rush->presses[d] += 1;
      } else {
        float& carry = rush->press_carry[d];
        carry += STEP * (5.0f * brains[d].skill + 5.0f + 4.0f * fighters[d].heat);
        while (carry >= 1.0f) {
          carry -= 1.0f;
          rush->presses[d] += 1;
        }
      }
    }
    if (rush->sparks(fighters, sparks_state, events, STEP)) punch = scalars::max(punch, 4.0f);
    if (rush_left <= 0.0f) {
      Feedback fb;
      rush->finish(fighters, events, fb);
      merge(fb);
      hit_stop = 0.22f;
      rush.reset();
    }
  }

  bool try_super_cut(std::size_t i) {
    const std::size_t foe = foe_of(i);
    if (!SuperCut::ready(fighters[i], fighters[foe])) return false;
    Feedback fb;
    super_cut = SuperCut::start(fighters, i, foe, events, fb);
    merge(fb);
    return true;
  }

  bool super_cut_chances(std::span<const Intent> scripted) {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      if (!alive(i)) continue;
      if (pilots[i] == Pilot::Computer) {
        if (!(fighters[i].energy >= 100.0f) || boss_busy()) continue;
        const float u = rng.unit();
        if (brains[i].super_chance() > u && try_super_cut(i)) return true;
      } else if (i < scripted.size() && scripted[i].attack_special && !last_intents[i].attack_special) {
        if (try_super_cut(i)) return true;
      }
    }
    return false;
  }

  static bool free_to_turn(const Fighter& f) {
    return !f.attack && f.hit_stun <= 0.0f && f.crash <= 0.0f && !f.grab && !f.held &&
           f.mover.state != zorv_core::movement::MoveState::Surface;
  }

  void fight(std::span<const Intent> scripted) {
    namespace stage = zorv_core::fight::stage;
    namespace combat = zorv_core::fight::combat;
    const std::size_t n = fighters.size();

    const bool started = super_cut_chances(scripted);
    for (std::size_t i = 0; i < n; ++i) {
      if (pilots[i] == Pilot::Player) last_intents[i] = i < scripted.size() ? scripted[i] : Intent{};
    }
    if (started) return;

    // Intents.
    for (std::size_t i = 0; i < n; ++i) {
      intents[i] = Intent{};
      if (!alive(i)) continue;
      if (pilots[i] == Pilot::Player) {
        if (i < scripted.size()) intents[i] = scripted[i];
        continue;
      }
      intents[i] = zorv_core::fight::ai::cpu_intent(brains[i], fighters[i], fighters[foe_of(i)], rng, STEP);
      if (i == 1 && boss_busy()) intents[i] = Intent{};
    }

    // Facing.
    for (std::size_t i = 0; i < n; ++i) {
      Fighter& f = fighters[i];
      if (!alive(i) || !free_to_turn(f)) continue;
      if (pilots[i] == Pilot::Computer) {
        f.facing_right = f.mover.pos.x <= fighters[foe_of(i)].mover.pos.x;
      } else if (intents[i].axis != 0.0f) {
        f.facing_right = intents[i].axis > 0.0f;
      }
    }

    stage::advance_stage(level, fighters, STEP);

    zorv_core::fight::fighter::Context context{level, events, projectiles};
    for (std::size_t k = 0; k < n; ++k) {
      outcomes[k] = Outcome{};
      if (!alive(k)) continue;
      outcomes[k] = fighters[k].update(STEP, intents[k], FoeView::of(fighters[foe_of(k)]), context);
    }

    // Stomps and breakable blocks.
    for (std::size_t k = 0; k < n; ++k) {
      const Outcome& o = outcomes[k];
      if (o.move_event == static_cast<std::uint8_t>(zorv_core::movement::MoveEvent::Bounce)) {
        const std::size_t victim = foe_of(k);
        fighters[victim].take_stomp(events);
        fighters[victim].rival = k;
        punch = scalars::max(punch, 4.0f);
      }
      if (o.impact) {
        stage::break_blocks(level, *o.impact, rng, events);
        const float s = o.impact->strength;
        punch = scalars::max(punch, 14.0f * s + 8.0f);
        hit_stop = scalars::max(hit_stop, 0.08f * s + 0.05f);
      }
    }

    // Spikes (every fighter), springs and kill zones.
    for (Fighter& f : fighters) {
      if (stage::apply_spikes(f, level, events)) punch = scalars::max(punch, 6.0f);
    }
    for (std::size_t g = 0; g < n; ++g) {
      if (!alive(g)) continue;
      Fighter& f = fighters[g];
      if (stage::on_spring(f, level)) stage::bounce_on_spring(f, events);
      if (stage::in_kill_zone(f, level)) {
        Feedback fb;
        stage::respawn(f, g, level, events, fb);
        merge(fb);
      }
    }

    // The boss.
    if (boss) {
      Feedback fb;
      zorv_core::fight::boss::BossContext ctx{fighters, projectiles, events, fb, rng};
      boss->update(ctx, STEP);
      boss->age_talk(STEP);
      merge(fb);
    }

    // Melee, grabs, projectiles, beam locks and clashes.
    Feedback fb = combat::resolve_melee(fighters, events);
    combat::resolve_grabs(fighters, level, events, fb);
    for (Projectile& p : projectiles) p.advance(level, STEP);
    std::erase_if(projectiles, [this](const Projectile& p) {
      if (p.kind == ProjectileKind::Beam) return false;
      p.shape_into(shot_shape);
      return level.overlaps_solid(shot_shape);
    });
    combat::lock_beam_clashes(projectiles, clashes, events, fb);
    combat::update_clashes(clashes, projectiles, events, fb, STEP);
    combat::resolve_projectiles(fighters, projectiles, events, fb);
    merge(fb);
    if (fb.punch >= 15.0f && !flash) flash = ScreenFlash{0.4f, 0.18f};

    // Pickups.
    positions.clear();
    for (std::size_t i = 0; i < n; ++i) {
      may_collect[i] = alive(i);
      if (alive(i) && fighters[i].hp > 0.0f) positions.push_back(fighters[i].mover.pos);
    }
    {
      Feedback pick;
      pickups.update(level, fighters, std::span<const bool>(may_collect.data(), n), events, pick, STEP);
      merge(pick);
    }
    pickups.spawn(level, fighters, positions, rng, STEP);

    // Knockouts, then the rush trigger.
    if (knockouts()) return;
    if (fb.rush) {
      const std::size_t r = *fb.rush;
      const std::size_t f = foe_of(r);
      if (r < 4 && f < 4) {
        rush = Rush::begin(r, f);
        rush->engage(fighters, level, events);
        rush_left = zorv_core::fight::rush::LENGTH;
        punch = scalars::max(punch, 8.0f);
      }
    }
  }

  // True when the match ended this step.
  bool knockouts() {
    const std::size_t n = fighters.size();
    for (std::size_t g = 0; g < n; ++g) {
      if (!alive(g) || fighters[g].hp > 0.0f) continue;
      if (g == 1 && boss) {
        Feedback fb;
        const bool lives = boss->survive(fighters[1], events, fb);
        merge(fb);
        if (lives) continue;
        if (!boss->down) boss->defeat();
      }
      events.event(zorv_core::fight::event::CentredSound{34});
      if (n == 2) {
        knockout = Knockout{1 - g, g};
        return true;
      }
      eliminated[g] = true;
      std::size_t left = 0;
      std::size_t last = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (alive(i)) {
          ++left;
          last = i;
        }
      }
      if (left == 0) {
        const std::size_t cap = n - 1;
        knockout = Knockout{fighters[g].rival < cap ? fighters[g].rival : cap, g};
        return true;
      }
      if (left == 1) {
        knockout = Knockout{last, g};
        return true;
      }
    }
    return false;
  }
};

}  // namespace driver
