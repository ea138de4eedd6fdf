/*
 * Runs one fixed step of the match. A running super cut takes the whole step; otherwise the
 * outcome picks the rush duel, a hitstop pause, the knockout slow motion or a full fight tick, and
 * every branch except the cut ends with finish_step. The fight tick runs in a fixed order: super
 * cut attempts, intents, facing, stage, fighters, hazards, boss, combat, pickups, knockouts and
 * rush start. Core calls report through Feedback, which merge folds into shake, hitstop and flash.
 * The generator's state is lent to core code and caught up afterwards, and scratch_ buffers are
 * reused from step to step.
 */
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/stage.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_pixel/game.hpp"

// The fight step of the pixel match and its two other modes, the rush duel
// and the slow motion after a knockout.
namespace zorv_pixel::game {

namespace {

namespace cue = zorv_core::fight::event::cue;
namespace stage = zorv_core::fight::stage;
namespace combat = zorv_core::fight::combat;
using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::Rgba;

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba KNOCKOUT_GLOW{255, 220, 140, 255};

constexpr std::uint8_t SOUND_SUPER_BEAT = 28;
constexpr std::uint8_t SOUND_KNOCKOUT = 34;

// A big hit flashes the screen when nothing brighter is pending.
constexpr float BIG_HIT_SHAKE = 15.0f;
constexpr ScreenFlash BIG_HIT_FLASH{0.4f, 0.18f};

// The world after a knockout runs at 1/150 s per step.
constexpr float SLOW_STEP = 1.0f / 150.0f;
// Used only in knockout_step, where it is scaled by the loser's size over 48 and by their weight.
constexpr float GRAVITY = 2600.0f;
// Feet this far below the level's last row are lost.
constexpr float FALL_OUT = 6.0f;

// Free to turn: no attack, no stun, not held, holding nobody, not on a wall.
bool idle(const Fighter& f) {
  return !f.attack && f.hit_stun <= 0.0f && f.crash <= 0.0f && !f.held && !f.grab &&
         f.mover.state != zorv_core::movement::MoveState::Surface;
}

// Null for any pilot that is not a human, such as a computer or a dummy.
const pilot::Human* human(const Pilot& p) { return std::get_if<pilot::Human>(&p); }

}  // namespace

// False when there is no boss.
bool Game::boss_busy() const { return boss && boss->scripted(); }

// ---- The step ----

void Game::step(std::span<const Input> inputs) {
  // Ticks are counted on every step, including cut and hitstop steps.
  ++ticks;
  if (super_cut) {
    run_super_cut();
    return;
  }
  // Frozen is true only for a hitstop outside any outcome; finish_step then holds looks and meter
  // calm still. The rush is checked before hitstop, so a rush runs through it, while a knockout
  // waits for its hitstop to run out.
  frozen = std::holds_alternative<outcome::None>(outcome) && hitstop > 0.0f;
  if (std::holds_alternative<outcome::Rush>(outcome)) {
    rush_step(inputs);
  } else if (hitstop > 0.0f) {
    // This may go slightly below zero, which is harmless because only > 0 is tested.
    hitstop -= STEP;
  } else if (std::holds_alternative<outcome::Knockout>(outcome)) {
    knockout_step();
  } else {
    fight_tick(inputs);
  }
  finish_step();
}

// While a cut runs only the cut moves: effects, meters and looks wait, and
// the shake does not decay.
void Game::run_super_cut() {
  const auto report = super_cut->advance(STEP);
  if (const auto* end = std::get_if<zorv_core::fight::super_cut::Finished>(&report)) {
    const auto [attacker, target] = *end;
    super_cut.reset();
    Feedback fb;
    // The core call draws from a copy of the generator's state; rng.catch_up then receives the
    // advanced value.
    std::uint32_t lent = rng.state();
    zorv_core::fight::super_cut::blast(fighters, attacker, target, lent, events, fb);
    rng.catch_up(lent);
    merge(fb);
  } else if (std::holds_alternative<zorv_core::fight::super_cut::Impact>(report)) {
    events.event(CentredSound{SOUND_SUPER_BEAT});
  }
  // Events from the cut still become effects and sounds this step, even though finish_step is
  // skipped.
  flush_events();
  update_camera();
}

// During the intro everyone turns to their foe and the boss's talk ages, but no fighter moves.
void Game::step_intro() {
  ++ticks;
  frozen = false;
  face_foes(false);
  if (boss) boss->age_talk(STEP);
  finish_step();
}

void Game::fight_tick(std::span<const Input> inputs) {
  // Starting a cut ends the tick before anything else moves.
  if (super_cut_chances(inputs)) return;
  take_intents(inputs);
  face_foes(true);
  stage::advance_stage(level.core_level_mut(), fighters, STEP);
  fighter_steps();
  hazards();
  run_boss();
  run_combat();
  run_pickups();
  // A rush needs both duellists still standing: a knockout ends the tick.
  if (knockouts()) return;
  // rush_from was set by run_combat earlier in this same tick.
  if (scratch_.rush_from) start_rush(*scratch_.rush_from);
}

// ---- Super cut ----

bool Game::try_super_cut(std::size_t i) {
  const std::size_t foe = foe_of(i);
  if (!SuperCut::ready(fighters[i], fighters[foe])) return false;
  Feedback fb;
  super_cut = SuperCut::start(fighters, i, foe, events, fb);
  shake_offset = Vec{};
  // The cut sets the feel afresh rather than raising it.
  shake = scalars::max(fb.punch, 0.0f);
  hitstop = scalars::max(fb.hit_stop, 0.0f);
  // A pending flash is replaced only by a strictly stronger one.
  if (fb.flash && (!flash || fb.flash->strength > flash->strength)) flash = fb.flash;
  return true;
}

// Fighters are tried in index order, and the first cut that starts ends the loop, so at most one
// cut starts per tick. A human needs a seat inside inputs. A computer needs full energy, no
// scripted boss move and a random roll below its brain's chance.
bool Game::super_cut_chances(std::span<const Input> inputs) {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (is_eliminated(i)) continue;
    bool tries = false;
    if (const auto* h = human(pilots[i])) {
      tries = h->seat < inputs.size() && zorv_core::app::tries_super_cut(inputs[h->seat]);
    } else if (std::holds_alternative<pilot::Cpu>(pilots[i])) {
      tries = fighters[i].energy >= 100.0f && !boss_busy() && rng.unit() < brains[i].super_chance();
    }
    if (tries && try_super_cut(i)) return true;
  }
  return false;
}

// ---- Intents and facing ----

void Game::take_intents(std::span<const Input> inputs) {
  auto& intents = scratch_.intents;
  // Intents are reset every tick, so eliminated fighters and pilots that are neither human nor
  // computer keep an empty Intent.
  intents.assign(fighters.size(), Intent{});
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (is_eliminated(i)) continue;
    if (const auto* h = human(pilots[i])) {
      if (h->seat < inputs.size()) intents[i] = zorv_core::app::intent_of(inputs[h->seat]);
    } else if (std::holds_alternative<pilot::Cpu>(pilots[i])) {
      intents[i] = zorv_core::fight::ai::cpu_intent(brains[i], fighters[i], fighters[foe_of(i)], rng, STEP);
      // The boss's fighter stands still while one of its moves runs.
      if (i == 1 && boss_busy()) intents[i] = Intent{};
    }
  }
}

// Players turn with their stick; computers and dummies (and everybody
// during the intro, `by_pilot` false) turn to their foe.
void Game::face_foes(bool by_pilot) {
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    Fighter& f = fighters[i];
    if (is_eliminated(i) || !idle(f)) continue;
    if (by_pilot && human(pilots[i])) {
      const float axis = scratch_.intents[i].axis;
      // An axis of zero keeps the current facing.
      if (axis != 0.0f) f.facing_right = axis > 0.0f;
    } else {
      // On a tie in x, the fighter faces right.
      f.facing_right = f.mover.pos.x <= fighters[foe_of(i)].mover.pos.x;
    }
  }
}

// ---- Fighters ----

void Game::fighter_steps() {
  auto& outcomes = scratch_.outcomes;
  // All fighters are updated first and their outcomes applied afterwards, so a stomp or a block
  // break from one fighter cannot change another fighter's update in the same tick.
  outcomes.assign(fighters.size(), {});
  zorv_core::fight::fighter::Context context{level.core_level(), events, projectiles};
  for (std::size_t k = 0; k < fighters.size(); ++k) {
    if (is_eliminated(k)) continue;
    const auto foe = zorv_core::fight::fighter::FoeView::of(fighters[foe_of(k)]);
    outcomes[k] = fighters[k].update(STEP, scratch_.intents[k], foe, context);
  }
  for (std::size_t k = 0; k < fighters.size(); ++k) {
    const auto& o = outcomes[k];
    if (o.move_event == static_cast<std::uint8_t>(zorv_core::movement::MoveEvent::Bounce)) {
      Fighter& victim = fighters[foe_of(k)];
      victim.take_stomp(events);
      victim.rival = k;
      // Shake is raised to at least 4 here and never lowered.
      shake = scalars::max(shake, 4.0f);
    }
    if (o.pursued) push(cue::Flash{WHITE, 0.8333333f, fighters[k].mover.pos});
    if (o.impact) break_blocks(k, *o.impact);
  }
}

// A hard crash breaks blocks and throws their debris on along the crash.
void Game::break_blocks(std::size_t k, const zorv_core::fight::fighter::Impact& impact) {
  stage::break_blocks(level.core_level_mut(), impact, rng, events);
  const float s = impact.strength;
  const Vec p = impact.point;
  // The feel grows with strength: s = 1 gives shake 22, hitstop 0.13 and a slash size of 120/48 =
  // 2.5.
  shake = scalars::max(shake, 14.0f * s + 8.0f);
  hitstop = scalars::max(hitstop, 0.08f * s + 0.05f);
  push(cue::Slash{WHITE, (60.0f * s + 60.0f) / 48.0f, 0.0f, p});

  const Vec to = p - fighters[k].mover.pos;
  // d is the unit vector along the dominant axis from the fighter to the impact, with ties going
  // to x; to (3,-5) gives d (0,-1).
  const Vec d = std::fabs(to.y) > std::fabs(to.x) ? Vec{0.0f, scalars::signum(to.y)} : Vec{scalars::signum(to.x), 0.0f};
  push(cue::Ring{(60.0f * s + 50.0f) / 48.0f, scalars::atan2(d.x, -d.y), p});
  // The count is floor(6s) + 4, so s = 0.5 throws 7 pieces.
  const int pieces = scalars::saturate<int>(std::floor(6.0f * s)) + 4;
  for (int i = 0; i < pieces; ++i) {
    const float r1 = rng.unit();
    const float r2 = rng.unit();
    const float r3 = rng.unit();
    const float a = 640.0f * r1 - 320.0f;  // sideways
    const float b = 360.0f * r2 + 260.0f;  // along the crash
    // b runs along d and a across it; for d (1,0) the velocity is (b, a)/48, and for d (0,-1) it
    // is (-a, -b)/48.
    push(cue::Debris{(5.0f * r3 + 4.0f) / 48.0f, p, Vec{(d.x * b + d.y * a) / 48.0f, (d.y * b + d.x * a) / 48.0f}});
  }
}

void Game::hazards() {
  zorv_core::level::Level& core = level.core_level_mut();
  // A fighter whose lower edge passes this line, or who stands in a kill zone, respawns.
  const auto bottom = static_cast<float>(level.height()) + FALL_OUT;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    if (is_eliminated(i)) continue;
    Fighter& f = fighters[i];
    if (stage::apply_spikes(f, core, events)) shake = scalars::max(shake, 6.0f);
    if (stage::on_spring(f, core)) stage::bounce_on_spring(f, events);
    if (f.mover.pos.y + f.mover.half_h > bottom || stage::in_kill_zone(f, core)) {
      Feedback fb;
      stage::respawn(f, i, core, events, fb);
      merge(fb);
    }
  }
}

void Game::run_boss() {
  if (!boss) return;
  Feedback fb;
  zorv_core::fight::boss::BossContext ctx{fighters, projectiles, events, fb, rng};
  boss->update(ctx, STEP);
  boss->age_talk(STEP);
  merge(fb);
}

void Game::run_combat() {
  // A single Feedback collects melee, grabs, clash and projectile results, so they are merged only
  // once.
  Feedback fb = combat::resolve_melee(fighters, events);
  combat::resolve_grabs(fighters, level.core_level(), events, fb);
  for (Projectile& p : projectiles) p.advance(level.core_level(), STEP);
  std::erase_if(projectiles, [this](const Projectile& p) {
    // Beams are never removed for touching solid ground here.
    if (p.kind == zorv_core::fight::projectile::ProjectileKind::Beam) return false;
    p.shape_into(scratch_.shot_shape);
    return level.core_level().overlaps_solid(scratch_.shot_shape);
  });
  combat::lock_beam_clashes(projectiles, clashes, events, fb);
  combat::update_clashes(clashes, projectiles, events, fb, STEP);
  combat::resolve_projectiles(fighters, projectiles, events, fb);
  merge(fb);
  if (fb.punch >= BIG_HIT_SHAKE && !flash) flash = BIG_HIT_FLASH;
  // Overwritten every tick, so only this tick's combat can start a rush.
  scratch_.rush_from = fb.rush;
}

void Game::run_pickups() {
  const std::size_t n = fighters.size();
  auto& positions = scratch_.positions;
  positions.clear();
  for (std::size_t i = 0; i < n; ++i) {
    scratch_.alive[i] = standing(i);
    // Pickups see only the positions of standing fighters.
    if (scratch_.alive[i]) positions.push_back(fighters[i].mover.pos);
  }
  pickups.spawn(level.core_level(), fighters, positions, rng, STEP);
  Feedback fb;
  pickups.update(level.core_level(), fighters, std::span<const bool>(scratch_.alive.data(), n), events, fb, STEP);
  merge(fb);
}

// ---- Knockouts ----

// True when the match ended this tick.
bool Game::knockouts() {
  const std::size_t n = fighters.size();
  for (std::size_t g = 0; g < n; ++g) {
    if (is_eliminated(g) || fighters[g].hp > 0.0f) continue;
    // Index 1 is the boss's fighter. If survive reports it lives on, this fighter is skipped, and
    // defeat is called at most once thanks to the down check.
    if (g == 1 && boss) {
      Feedback fb;
      const bool lives = boss->survive(fighters[1], events, fb);
      merge(fb);
      if (lives) continue;
      if (!boss->down) boss->defeat();
    }
    // With two fighters, the other fighter wins at once and no eliminated flag is set.
    if (n == 2) {
      start_knockout(1 - g, g);
      return true;
    }
    eliminated[g] = true;
    push(cue::Burst{KNOCKOUT_GLOW, 2.2916667f, fighters[g].mover.pos});
    events.event(CentredSound{SOUND_KNOCKOUT});
    shake = scalars::max(shake, 12.0f);
    std::size_t left = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!is_eliminated(i)) {
        ++left;
        last = i;
      }
    }
    // One fighter left means that fighter wins; none left falls back to the loser's rival, clamped
    // to a valid index.
    if (left == 1) {
      start_knockout(last, g);
      return true;
    }
    if (left == 0) {
      start_knockout(std::min(fighters[g].rival, n - 1), g);
      return true;
    }
  }
  return false;
}

// The world after a knockout: projectiles fly on and the loser falls, both
// in slow motion.
void Game::knockout_step() {
  // Projectiles advance by SLOW_STEP and are dropped once they are no longer alive.
  for (Projectile& p : projectiles) p.update(SLOW_STEP);
  std::erase_if(projectiles, [](const Projectile& p) { return !p.alive(); });
  const auto& ko = std::get<outcome::Knockout>(outcome);
  Fighter& loser = fighters[ko.loser];
  // For a loser of size 48 and weight 1, this adds 2600/150 ≈ 17.3 to the fall speed each step.
  loser.mover.vel.y += GRAVITY * (loser.size / 48.0f) * loser.movement().weight * SLOW_STEP;
  level.core_level().move_body(loser.mover.pos, loser.mover.half_w, loser.mover.half_h, loser.mover.vel, SLOW_STEP,
                               false);
}

// ---- The rush duel ----

void Game::start_rush(std::size_t rusher) {
  const std::size_t foe = foe_of(rusher);
  outcome = outcome::Rush{};
  // The rush lasts until rush_left, counted down by STEP, reaches zero.
  rush_left = zorv_core::fight::rush::LENGTH;
  rush = Rush::begin(rusher, foe);
  rush.engage(fighters, level.core_level(), events);
  shake = scalars::max(shake, 8.0f);
}

void Game::rush_step(std::span<const Input> inputs) {
  rush_left -= STEP;
  // Only the two duellists collect presses; a dummy never presses.
  for (const std::size_t d : {rush.rusher, rush.foe}) {
    if (const auto* h = human(pilots[d])) {
      if (h->seat < inputs.size() && zorv_core::app::rush_press(inputs[h->seat])) rush.presses[d] += 1;
    } else if (std::holds_alternative<pilot::Cpu>(pilots[d])) {
      float& carry = rush.press_carry[d];
      // Computer pilots press at (4·heat + 5·skill + 5)/60 presses per step, and carry keeps the
      // fraction between steps. Heat 0 and skill 1 give 10/60, which is one press every six steps.
      carry += (4.0f * fighters[d].heat + 5.0f * brains[d].skill + 5.0f) / 60.0f;
      while (carry >= 1.0f) {
        carry -= 1.0f;
        rush.presses[d] += 1;
      }
    }
  }
  std::uint32_t lent = rng.state();
  const bool sparked = rush.sparks(fighters, lent, events, STEP);
  rng.catch_up(lent);
  if (sparked) shake = scalars::max(shake, 4.0f);

  if (rush_left <= 0.0f) {
    Feedback fb;
    rush.finish(fighters, events, fb);
    merge(fb);
    // Hitstop is set to 0.22 here rather than raised, and the outcome returns to None, so fighting
    // resumes after this pause.
    hitstop = 0.22f;
    outcome = outcome::None{};
  }
}

}  // namespace zorv_pixel::game
