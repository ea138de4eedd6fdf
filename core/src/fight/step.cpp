/*
 * Runs one fixed step of a fighter in Fighter::update, which calls the other methods here in a
 * fixed order: timers, the fireball burst, control, the attack clock, then the wall crash or the
 * pursuit flight (either can end the step early), lunge and lock, the rival zone, mover.step,
 * hit-stun impacts, facing, landing, flutter, effects and the aura. The methods work on the
 * fighter's own fields; the foe is seen only through FoeView, and the projectiles, level and event
 * sink arrive through Context. control and hard_impacts fill in the Outcome that update returns.
 */
#include <cmath>

#include "scalars/math.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/math.hpp"

// One fixed step of a fighter and the helpers only the step uses.
namespace zorv_core::fight::fighter {

namespace {

using event::cue::Dust;
using event::cue::Flash;
using event::cue::Streak;
using event::cue::Wings;
using movement::MoveEvent;
using projectile::ProjectileKind;
using projectile::Shot;
using BurstCue = event::cue::Burst;

constexpr Rgba JUMP_FLASH{200, 220, 255, 255};

// Standard 2D rotation by theta radians; a positive theta turns +x towards +y.
Vec rotate(Vec v, float theta) {
  const auto [sine, cosine] = scalars::sin_cos(theta);
  return Vec{v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// Never returns less than zero, so the timers below can be tested with == 0 exactly once they run
// out.
float count_down(float t, float dt) { return scalars::max(t - dt, 0.0f); }

}  // namespace

// Two mirrored wing cues at the same point, for side -1 and side 1.
void push_wings(float x, float y, float scale, Sink& events) {
  events.cue(Wings{-1, scale, Vec{x, y}});
  events.cue(Wings{1, scale, Vec{x, y}});
}

// ---- Steps 1 and 2: timers and resources ----

void Fighter::run_timers(float dt) {
  // Each listed timer falls by dt and stops at zero.
  for (float* t : {&guard_stun, &hit_stun, &grace, &hit_flash, &star, &form_flash, &combo_window,
                   &pursue_window, &bounce, &teleport, &tongue_cooldown}) {
    *t = count_down(*t, dt);
  }
  // combo_window reaches exactly zero through count_down, and at that point the combo is cleared.
  if (combo_window == 0.0f) combo = 0;
  // Emeralds are cleared only on the step in which super_time runs out, not on every later step
  // where it stays at zero.
  const bool super_running = super_time > 0.0f;
  super_time = count_down(super_time, dt);
  if (super_running && super_time == 0.0f) emeralds = 0;

  // Per second, heat cools by 0.04, hp regains 0.5 up to the roster row's hp, and energy gains 12
  // up to 100.
  heat = scalars::max(heat - 0.04f * dt, 0.0f);
  hp = scalars::min(hp + 0.5f * dt, roster::row(kind).hp);
  energy = scalars::min(energy + 12.0f * dt, 100.0f);
}

// ---- Step 3: the Fire form's fireball burst ----

void Fighter::fire_burst(float dt, Context& context) {
  // Without a burst there is nothing to do; being held, losing power, crashing or hit stun cancels
  // the burst outright.
  if (!burst) return;
  if (held || !power || crash > 0.0f || hit_stun > 0.0f) {
    burst.reset();
    return;
  }
  burst->timer -= dt;
  if (burst->timer > 0.0f) return;
  // Once the timer runs out, a shot is fired and the timer restarts at 0.09 s.
  burst->timer = 0.09f;
  if (burst->shots_left > 0) burst->shots_left -= 1;
  // last is true when shots_left reaches 0 here, and also when it was already 0.
  const bool last = burst->shots_left == 0;

  std::size_t own = 0;
  for (const Projectile& p : context.projectiles) {
    if (p.kind == ProjectileKind::BounceFireball && p.owner == seat) ++own;
  }
  // If three or more of this fighter's bouncing fireballs are already out, the burst ends without
  // firing.
  if (own > 2) {
    burst.reset();
    return;
  }

  // 5% more per emerald, then star, super, giant and the roster factor: 2 emeralds with star gives
  // 4 × 1.1 × 1.3 = 5.72 before the roster factor.
  float damage = 4.0f * (1.0f + 0.05f * static_cast<float>(emeralds));
  if (star > 0.0f) damage *= 1.3f;
  if (super_time > 0.0f) damage *= 1.5f;
  if (giant()) damage *= 1.2f;
  damage *= roster::row(kind).special_power;
  const Shot shot{seat, muzzle(), damage, Rgba{255, 110, 30, 255}, size};
  const Projectile p = Projectile::bounce_fireball(shot, burst->direction.x, burst->direction.y);
  context.projectiles.push_back(p);
  context.events.sound(10, p.pos.x);
  // The last shot is still fired before the burst ends.
  if (last) burst.reset();
}

// ---- Steps 4 to 7: holds, grabs, guards and control ----

void Fighter::control(float dt, const Intent& intent, const FoeView& foe, Context& context, Outcome& outcome) {
  if (held) {
    // A held fighter can only mash: each of jump, attack and dash pressed adds one, and the count
    // is capped at 255 so the uint8 never wraps.
    const unsigned presses = static_cast<unsigned>(intent.jump) + static_cast<unsigned>(intent.attack) +
                             static_cast<unsigned>(intent.dash);
    const unsigned mash = held->mash + presses;
    held->mash = static_cast<std::uint8_t>(mash < 255 ? mash : 255);
    guarding = false;
    return;
  }
  if (grab) {
    guarding = false;
    grab->timer -= dt;
    // A grab in its holding phase throws when its timer runs out or attack is pressed, with up
    // choosing the upward throw; in other phases only the timer counts down.
    if (grab->phase == GRAB_HOLDING && (grab->timer <= 0.0f || intent.attack)) {
      grab->phase = intent.up ? GRAB_THROW_UP : GRAB_THROW_FORWARD;
    }
    return;
  }
  if (guard_stun > 0.0f) {
    guarding = false;
    return;
  }

  // disabled covers hit stun and wall crash: a disabled fighter is left not guarding and does
  // nothing else.
  const bool disabled = hit_stun > 0.0f || crash > 0.0f;
  if (intent.defend) {
    // The guard holds only without an attack, a charge or disablement; pursuit and dash are
    // checked before the guard returns, so they take priority over guarding.
    guarding = !attack && !charging && !disabled;
    if (disabled) return;
    if (intent.pursue && pursue_window > 0.0f) {
      pursue(foe, context, outcome);
      return;
    }
    if (intent.dash) {
      guarding = false;
      // Defend plus dash warps behind the foe for 25 energy, which is paid only when the warp
      // succeeds.
      if (energy >= 25.0f && warp_behind(foe, context.level, context.events)) {
        energy -= 25.0f;
        outcome.warped = true;
      }
      return;
    }
    // A defending fighter that cannot guard, because it is attacking or charging, falls through to
    // attack input.
    if (guarding) return;
  } else {
    guarding = false;
    if (disabled) return;
    if (intent.pursue && pursue_window > 0.0f) {
      pursue(foe, context, outcome);
      return;
    }
  }
  attack_input(dt, intent, context);
}

void Fighter::pursue(const FoeView& foe, Context& context, Outcome& outcome) {
  Sink& events = context.events;
  // Pursuit uses up its window immediately and drops any attack.
  pursue_window = 0.0f;
  attack.reset();
  // Umbrak warps behind the foe and starts SkarnControl instead of flying; if the warp fails, it
  // homes in like the others.
  if (kind == CharacterKind::Umbrak && warp_behind(foe, context.level, events)) {
    events.sound(16, mover.pos.x);
    events.sound(2, mover.pos.x);
    attack = ActiveAttack{0.0f, AttackKind::SkarnControl, false};
    outcome.pursued = true;
    outcome.warped = true;
    return;
  }
  // Homing for 0.22 s is flown in update's pursuit step; Pelton also starts Tollspur, so sound 15
  // plays twice for it.
  homing = 0.22f;
  if (kind == CharacterKind::Pelton) {
    events.sound(15, mover.pos.x);
    attack = ActiveAttack{0.0f, AttackKind::Tollspur, false};
  }
  events.sound(15, mover.pos.x);
  outcome.pursued = true;
}

void Fighter::attack_input(float dt, const Intent& intent, Context& context) {
  Sink& events = context.events;
  if (attack) {
    // During an attack, a new one can only be chosen from the recovery phase, so one attack can
    // follow another.
    if (attack->phase() == attack::PHASE_RECOVERY && intent.attack) choose_attack(intent, events);
  } else if (intent.attack) {
    choose_attack(intent, events);
  }

  // In the air with no attack, even one just chosen above, special-down spends the step on a
  // height move and skips charging.
  if (!attack && mover.state != MoveState::Ground && intent.special_down) {
    height_move(events, context.projectiles);
    return;
  }

  if (intent.attack_special && !attack && energy >= 8.0f) {
    // On the ground, wings show when a charge starts and once more on the step where the charge
    // crosses 1.0.
    if (mover.state == MoveState::Ground && (!charging || (charge < 1.0f && charge + dt >= 1.0f))) {
      const Vec f = feet();
      push_wings(f.x, f.y, 0.8333333f * size * body_size(), events);
    }
    charging = true;
    const float c0 = charge;
    // The charge is capped at 1.2. The sound plays when the charge crosses 0.18 and at each
    // multiple of 0.4: going from 0.38 to 0.42 plays it, going from 0.1 to 0.15 does not.
    charge = scalars::min(c0 + dt, 1.2f);
    if ((c0 < 0.18f && 0.18f <= charge) || std::floor(c0 / 0.4f) != std::floor(charge / 0.4f)) {
      events.sound_scaled(11, mover.pos.x, charge);
    }
    return;
  }
  // Letting go of the special, or being stopped by an attack or by energy under 8, fires whatever
  // was charged and resets the charge.
  if (charging) {
    fire_special(events, context.projectiles, intent.up, intent.down);
    charging = false;
    charge = 0.0f;
  }
}

// ---- Step 15: bounces and crashes in hit stun ----

void Fighter::hard_impacts(const movement::MoveReport& report, Sink& events, Outcome& outcome) {
  const float s = size;
  // Only impacts faster than 14.58 size count, which is 700 at size 48.
  const float threshold = 14.583333f * s;
  const level::Impacts& hit = report.impacts;

  // sign is 1 for the ground and -1 for the ceiling; the rebound takes 0.45 of the impact speed, x
  // speed keeps 60%, and damage is 0.096 × v / s, which is 2 at v = 1000 and size 48.
  const auto bounce_off = [&](float sign, float v) {
    mover.vel.x *= 0.6f;
    launch(Vec{mover.vel.x, -0.45f * sign * v});
    take_damage(48.0f / s * v * 0.002f, events);
    hit_stun = scalars::max(hit_stun, 0.3f);
    bounce = 0.25f;
    const Vec p{mover.pos.x, mover.pos.y + sign * mover.half_h};
    events.cue(BurstCue{Rgba{255, 210, 150, 255}, 0.03f * v + 0.8333333f * s, p});
    for (const float k : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
      events.cue(Dust{p, Vec{k * 1.875f * s, -sign * 4.5833335f * s}});
    }
    events.sound_scaled(30, p.x, v / (31.25f * s));
    // Strength is v over 31.25 size, capped at 1: 1000 at size 48 gives 0.67.
    outcome.impact = Impact{p, scalars::min(v / (31.25f * s), 1.0f)};
  };

  bool bounced = false;
  // Any ground hit, even one too slow to bounce, means the ceiling is not checked.
  if (hit.ground) {
    if (*hit.ground > threshold) {
      bounce_off(1.0f, *hit.ground);
      bounced = true;
    }
  } else if (hit.ceiling && *hit.ceiling > threshold) {
    bounce_off(-1.0f, *hit.ceiling);
    bounced = true;
  }
  // A floor or ceiling bounce ends impact handling; otherwise the walls are checked, the left one
  // first.
  if (bounced) return;

  std::uint8_t side = movement::NO_SIDE;
  float v = 0.0f;
  if (hit.wall_left) {
    side = movement::SIDE_LEFT;
    v = *hit.wall_left;
  } else if (hit.wall_right) {
    side = movement::SIDE_RIGHT;
    v = *hit.wall_right;
  }
  // Written negated so that a NaN speed also does nothing.
  if (side == movement::NO_SIDE || !(v > threshold)) return;

  // The crash freezes movement in update's crash step for 0.4 s, after which the fighter is thrown
  // away from crash_side.
  crash = 0.4f;
  crash_side = side;
  take_damage(48.0f / s * v * 0.0025f, events);
  launch(Vec{0.0f, 0.0f});
  const float dx = side == movement::SIDE_LEFT ? -mover.half_w : mover.half_w;
  const Vec p{mover.pos.x + dx, mover.pos.y};
  events.cue(BurstCue{Rgba{255, 190, 140, 255}, 0.03f * v + 1.0416666f * s, p});
  events.cue(Flash{Rgba{255, 240, 220, 255}, 0.8333333f * s, p});
  events.sound_scaled(31, p.x, v / (27.083334f * s));
  outcome.impact = Impact{p, scalars::min(v / (27.083334f * s), 1.0f)};
}

// ---- Step 20: the effects of the step ----

void Fighter::step_effects(float dt, std::uint8_t event, Sink& events) {
  const float s = size;
  const Vec f = feet();
  const float x = mover.pos.x;
  // event is the numeric code of this step's move; each jump kind gets its own sound and a flash
  // at the feet.
  switch (event) {
    case static_cast<std::uint8_t>(MoveEvent::Jump):
      events.sound(19, x);
      events.cue(Flash{JUMP_FLASH, 0.41666666f * s, f});
      break;
    case static_cast<std::uint8_t>(MoveEvent::DoubleJump):
      events.sound(20, x);
      events.cue(Flash{JUMP_FLASH, 0.41666666f * s, f});
      break;
    case static_cast<std::uint8_t>(MoveEvent::HighJump):
    case static_cast<std::uint8_t>(MoveEvent::BackJump):
      events.sound(21, x);
      events.cue(Flash{JUMP_FLASH, 0.625f * s, f});
      break;
    case static_cast<std::uint8_t>(MoveEvent::WallJump):
      events.sound(18, x);
      events.cue(Flash{JUMP_FLASH, 0.41666666f * s, f});
      break;
    case static_cast<std::uint8_t>(MoveEvent::Bounce):
      events.sound(19, x);
      events.cue(Flash{JUMP_FLASH, 0.625f * s, f});
      break;
    case static_cast<std::uint8_t>(MoveEvent::Dash):
      events.sound(25, x);
      events.cue(Flash{Rgba{255, 255, 255, 200}, 0.5f * s, mover.pos});
      break;
    case static_cast<std::uint8_t>(MoveEvent::Attach):
      events.cue(Dust{f, Vec{0.0f, 1.6666666f * s}});
      break;
    default:
      break;
  }

  // A streak follows the fighter on every step that dash time remains.
  if (mover.dash_time > 0.0f) {
    events.cue(Streak{Rgba{255, 255, 255, 200}, 0.5416667f * s, mover.pos, mover.vel});
  }

  const Vec n = mover.normal;
  const Vec v = mover.vel;
  // Speed along the surface, from the cross product of velocity and normal: with normal (0, -1) it
  // equals |vel.x|.
  const float t = std::fabs(v.y * n.x - v.x * n.y);

  if (mover.state == MoveState::Surface && t >= 2.5f * s) {
    wall_run_sound -= dt;
    if (wall_run_sound <= 0.0f) {
      // The wall-running sound repeats every 0.75 size / t seconds, kept between 0.07 and 0.2: at
      // size 48 and t = 360 that is every 0.1 s.
      wall_run_sound = scalars::clamp(0.75f * s / t, 0.07f, 0.2f);
      events.sound(17, x);
    }
  } else {
    wall_run_sound = 0.0f;
  }

  const movement::MoveStats stats = movement();
  const float w = stats.run;
  const float m = stats.top;
  // Dust is kicked up in any state but Air above 1.15 times the run speed, spaced 0.09 × run / t
  // seconds apart; above 70% of top speed a streak also trails behind.
  if (mover.state != MoveState::Air && t >= 1.15f * w) {
    dust -= dt;
    if (dust <= 0.0f) {
      dust = 0.09f * w / t;
      events.cue(Dust{f, n * (1.25f * s) - v * 0.15f});
      const float share = scalars::clamp(t / m, 0.0f, 1.0f);
      if (share > 0.7f) {
        const Vec u = math::normalize(v);
        events.cue(Streak{Rgba{255, 255, 255, 150}, (0.375f * share + 0.4583333f) * s,
                          mover.pos - u * mover.half_w, v * 0.25f});
      }
    }
  } else {
    dust = 0.0f;
  }
}

void Fighter::settle_aura(float dt) {
  // Super, star, charge and high heat are tried in that order, and the first match sets the
  // target.
  float target = 0.0f;
  if (super_time > 0.0f) {
    target = 1.0f;
  } else if (star > 0.0f) {
    target = 0.85f;
  } else if (charging) {
    target = 0.4f + 0.4f * charge;
  } else if (heat > 0.8f) {
    target = 0.5f;
  }
  // Eases the aura towards the target at a rate of 8 per second; the factor is capped at 1, so a
  // long dt lands exactly on the target.
  aura += scalars::min(8.0f * dt, 1.0f) * (target - aura);
}

// ---- The step ----

Outcome Fighter::update(float dt, const Intent& intent, const FoeView& foe, Context& context) {
  Outcome outcome;
  Sink& events = context.events;
  const float s = size;

  // 1-2. Timers and resources.
  run_timers(dt);
  // 3. The fireball burst.
  fire_burst(dt, context);
  // 4-7. Holds, grabs, guards and control.
  control(dt, intent, foe, context, outcome);

  // 8. The attack clock; an attack started in this step is advanced too.
  if (attack) {
    // phase() is read after adding dt, so an attack whose time passes its end is removed on this
    // step.
    attack->time += dt;
    if (attack->phase() == attack::PHASE_OVER) attack.reset();
  }

  // 9. The wall crash: no movement until it ends.
  if (crash > 0.0f) {
    crash -= dt;
    if (crash <= 0.0f) {
      // d points away from the wall that was hit, so a left crash throws towards +x; with no side
      // set, the throw is straight up.
      const float d = crash_side == movement::SIDE_LEFT ? 1.0f : (crash_side == movement::SIDE_RIGHT ? -1.0f : 0.0f);
      launch(Vec{3.3333333f * s * d, -2.5f * s});
      hit_stun = 0.2f;
      crash_side = movement::NO_SIDE;
    }
    // While the crash lasts, only the aura is settled; movement and every later step are skipped.
    settle_aura(dt);
    return outcome;
  }

  // 10. The pursuit flight.
  if (homing > 0.0f) {
    homing -= dt;
    const Vec dv = foe.pos - mover.pos;
    const float dist = std::sqrt(dv.x * dv.x + dv.y * dv.y);
    // The unit direction to the foe, or zero when the two positions coincide, which avoids
    // dividing by zero.
    const Vec u = dist <= 0.000001f ? Vec{0.0f, 0.0f} : Vec{dv.x / dist, dv.y / dist};
    // Homing ends when its time is up or the foe is within reach; the fighter then slows to 2.5
    // size towards the foe and gets one air jump and two air dashes back.
    if (homing <= 0.0f || dist < 0.5416667f * s + foe.half_w + mover.half_w) {
      homing = 0.0f;
      launch(u * 2.5f * s);
      mover.air_jumps = 1;
      mover.air_dashes = 2;
    } else {
      // Otherwise it flies at 47.92 size (2300 at size 48) with input locked, and the rest of the
      // step is skipped.
      launch(u * 47.916668f * s);
      events.cue(Streak{Rgba{255, 255, 255, 220}, 0.7083333f * s, mover.pos, mover.vel});
      movement::MoveInput flight;
      flight.locked = true;
      flight.stunned = true;
      mover.step(flight, facing_right, movement(), context.level, dt);
      settle_aura(dt);
      return outcome;
    }
  }

  // 11. Tamble's jump cancel.
  if (kind == CharacterKind::Tamble && intent.jump && mover.state != MoveState::Ground && mover.air_jumps >= 1 &&
      attack && attack->kind != AttackKind::Tongue &&
      (attack->connected || attack->phase() == attack::PHASE_RECOVERY)) {
    // Only the attack is dropped; the jump press still reaches mover.step below.
    attack.reset();
  }

  // 12. Lunge and lock.
  bool locked = false;
  // A grounded attack locks movement up to and including its active phase; while active, the lunge
  // runs along the surface tangent in the facing direction, which with normal (0, -1) is +x for a
  // fighter facing right.
  if (attack && mover.state == MoveState::Ground && attack->phase() <= attack::PHASE_ACTIVE) {
    locked = true;
    const float lunge = attack::row(attack->kind).lunge * s;
    if (attack->phase() == attack::PHASE_ACTIVE && lunge > 0.0f) {
      const Vec n = mover.normal;
      mover.vel = Vec{-n.y, n.x} * (facing_right ? 1.0f : -1.0f) * lunge;
    }
  } else {
    // Otherwise stun, guarding, grabbing or being held locks movement.
    locked = guard_stun > 0.0f || hit_stun > 0.0f || guarding || grab.has_value() || held.has_value();
  }

  // 13. The zone around the rival, to bounce off its head.
  bool rival_zone = false;
  // In the air, the body is tested against a capsule around the foe, enlarged by 0.625 size across
  // and 0.958 size vertically; an overlap is passed to the mover as rival_zone.
  if (mover.state != MoveState::Ground) {
    thread_local hullcast::Convex zone;
    thread_local hullcast::Convex body_shape;
    level::place_capsule(zone, foe.pos.x, foe.pos.y, 0.625f * s + foe.half_w, 0.9583333f * s + foe.half_h, 0.0f,
                         1.0f);
    body_into(body_shape);
    rival_zone = zone.collision_info(body_shape).has_value();
  }

  // 14. The movement.
  movement::MoveInput input;
  // Gliding needs the Cape form, jump held but not newly pressed, and no lock.
  if (in_form(PowerForm::Cape) && intent.jump_held && !intent.jump && !locked) input.glide = 5.8333335f * s;
  input.axis = intent.axis;
  input.up = intent.up;
  input.down = intent.down;
  input.jump = intent.jump;
  input.jump_held = intent.jump_held;
  // Dash together with defend is the warp from control, so it is not passed on as a movement dash.
  input.dash = intent.dash && !intent.defend;
  input.flip = intent.flip;
  input.slide = intent.slide;
  input.rival_zone = rival_zone;
  input.locked = locked;
  input.stunned = hit_stun > 0.0f;
  const movement::MoveReport report = mover.step(input, facing_right, movement(), context.level, dt);
  const std::uint8_t event = movement::code(report.event);
  outcome.move_event = event;

  // 15. Bounces and crashes in hit stun.
  if (hit_stun > 0.0f) hard_impacts(report, events, outcome);

  // 16. Facing along a surface.
  if (mover.state == MoveState::Surface) {
    const Vec n = mover.normal;
    const float t = mover.vel.y * n.x - mover.vel.x * n.y;
    // On a surface, the fighter turns to face its motion along it, unless it is attacking or
    // moving slower than 0.42 size.
    if (std::fabs(t) > 0.4166667f * s && !attack) facing_right = t >= 0.0f;
  }

  // 17. The last jump-kind event; the spin hammer refills off the air.
  if (event < 6) {
    // move_event keeps the last code under 6 across steps and becomes 255 only once the fighter is
    // on the ground without such an event.
    move_event = event;
  } else if (mover.state == MoveState::Ground) {
    move_event = 255;
  }
  // A wall slide counts as being off the air here.
  if (!(mover.state == MoveState::Air && mover.wall_slide == movement::NO_SIDE)) spin_hammers = 1;

  // 18. Landing.
  if (report.landed) {
    // Landing restores one height move, one spin hammer and 0.6 s of flutter.
    height_moves = 1;
    spin_hammers = 1;
    flutter = 0.6f;
    effects_on_land(*report.landed, events);
  }

  // 19. Tamble's flutter.
  if (locked || !intent.jump_held || intent.jump || kind != CharacterKind::Tamble) {
    // Flutter stops on a lock, on releasing jump, on a fresh jump press, or for any kind other
    // than Tamble.
    fluttering = false;
  } else if (mover.state == MoveState::Air && mover.dash_time <= 0.0f && !attack && flutter > 0.0f &&
             (fluttering || mover.vel.y > -1.25f * s)) {
    flutter = scalars::max(flutter - dt, 0.0f);
    mover.vel.y = scalars::max(mover.vel.y - 68.75f * s * dt, -5.4166665f * s);
    fluttering = true;
  } else {
    fluttering = false;
  }

  // 20. Effects.
  step_effects(dt, event, events);

  // 21. Aura.
  settle_aura(dt);
  return outcome;
}

// ---- Helpers of the step ----

bool Fighter::warp_behind(const FoeView& foe, const level::Level& level, Sink& events) {
  const float s = size;
  // r is the centre distance from the foe; y makes both lower edges line up.
  const float r = 0.5833333f * s + foe.half_w + mover.half_w;
  const float y = foe.pos.y + foe.half_h - mover.half_h;
  // Tries the side behind the foe first, then the other side; if both overlap solid level, it
  // returns false with nothing changed.
  float x = foe.facing_right ? foe.pos.x - r : foe.pos.x + r;

  thread_local hullcast::Convex shape;
  level::place_capsule(shape, x, y, mover.half_w, mover.half_h, 0.0f, 1.0f);
  if (level.overlaps_solid(shape)) {
    x = foe.facing_right ? foe.pos.x + r : foe.pos.x - r;
    level::place_capsule(shape, x, y, mover.half_w, mover.half_h, 0.0f, 1.0f);
    if (level.overlaps_solid(shape)) return false;
  }

  const Vec old = mover.pos;
  mover.pos = Vec{x, y};
  mover.vel = Vec{0.0f, 0.0f};
  mover.state = MoveState::Air;
  mover.normal = Vec{0.0f, -1.0f};
  mover.spin.reset();
  mover.dash_time = 0.0f;
  mover.air_jumps = 1;
  mover.air_dashes = 2;
  // After the warp the fighter faces the foe, with equal x counting as facing right.
  facing_right = foe.pos.x >= x;
  grace = scalars::max(grace, 0.1f);
  const Rgba accent = roster::row(kind).accent;
  const float radius = body_size() * 0.7083333f * s;
  events.cue(Flash{accent, radius, old});
  events.cue(Flash{accent, radius, mover.pos});
  teleport = 0.18f;
  events.sound(16, mover.pos.x);
  return true;
}

void Fighter::height_move(Sink& events, std::vector<Projectile>& projectiles) {
  // Needs 10 energy and a height move left; landing and springs refill the height moves.
  if (!(energy >= 10.0f && height_moves > 0)) return;
  energy -= 10.0f;
  height_moves -= 1;
  const float s = size;
  const float b = body_size();
  const float f = facing_right ? 1.0f : -1.0f;
  const Vec m = feet();
  const float k = power_factor();
  const Rgba accent = roster::row(kind).accent;
  const Vec vel = mover.vel;
  const Vec trail{0.0f, 18.75f * s};

  switch (kind) {
    case CharacterKind::Dusko:
    case CharacterKind::Pelton:
      projectiles.push_back(Projectile::down_shot(seat, m.x, m.y, 15.0f * k, s));
      launch(Vec{vel.x, -21.875f * s});
      events.cue(Flash{Rgba{220, 220, 240, 255}, 0.5416667f * s, m});
      break;
    case CharacterKind::Kestri:
    case CharacterKind::Vorsk:
      launch(Vec{f * 3.75f * s, -23.958334f * s});
      // The rise is recorded as a double jump in move_event.
      move_event = static_cast<std::uint8_t>(MoveEvent::DoubleJump);
      attack = ActiveAttack{0.0f, AttackKind::RisingSpin, false};
      events.cue(Flash{accent, 0.625f * s, m});
      events.sound(6, mover.pos.x);
      break;
    case CharacterKind::Umbrak: {
      launch(Vec{0.6f * vel.x + f * 4.5833335f * s, -23.333334f * s});
      const float dx = 0.20833333f * s * b;
      const float width = 0.5833333f * s * b;
      events.cue(Streak{Rgba{255, 70, 50, 255}, width, Vec{mover.pos.x - dx, m.y}, trail});
      events.cue(Streak{Rgba{255, 70, 50, 255}, width, Vec{mover.pos.x + dx, m.y}, trail});
      events.cue(Flash{accent, 0.5833333f * s * b, m});
      break;
    }
    case CharacterKind::Tamble:
      projectiles.push_back(Projectile::egg(seat, m.x, m.y, 12.0f * k, s));
      launch(Vec{vel.x, -22.083334f * s});
      flutter = 0.6f;
      events.cue(Flash{accent, 0.5416667f * s * b, m});
      break;
    case CharacterKind::TurboMechaKestri: {
      launch(Vec{0.5f * vel.x, -22.5f * s});
      const float dx = 0.33333334f * s * b;
      const float width = 0.625f * s * b;
      events.cue(Streak{Rgba{255, 170, 70, 255}, width, Vec{mover.pos.x - dx, m.y}, trail});
      events.cue(Streak{Rgba{255, 170, 70, 255}, width, Vec{mover.pos.x + dx, m.y}, trail});
      events.cue(Flash{Rgba{255, 190, 90, 255}, 0.5f * s * b, m});
      break;
    }
    case CharacterKind::Gravok: {
      const Shot shot{seat, m, 10.4f * k, Rgba{255, 120, 30, 255}, s};
      projectiles.push_back(Projectile::flame(shot, 0.0f, 1.0f));
      launch(Vec{0.5f * vel.x + f * 2.5f * s, -18.75f * s});
      const float dx = 0.29166666f * s * b;
      const float width = 0.625f * s * b;
      events.cue(Streak{Rgba{255, 150, 40, 255}, width, Vec{mover.pos.x - dx, m.y}, trail});
      events.cue(Streak{Rgba{255, 150, 40, 255}, width, Vec{mover.pos.x + dx, m.y}, trail});
      events.cue(Flash{accent, 0.5833333f * s * b, m});
      break;
    }
  }

  // Dusko, Pelton and Tamble play sound 4; every other kind plays 26, Gravok's flame included.
  const bool drops = kind == CharacterKind::Dusko || kind == CharacterKind::Pelton || kind == CharacterKind::Tamble;
  events.sound(drops ? 4 : 26, mover.pos.x);
}

void Fighter::effects_on_land(float speed, Sink& events) const {
  const float s = size;
  const Vec p = feet();
  events.cue(Dust{p, Vec{-1.25f * s, -0.8333333f * s}});
  events.cue(Dust{p, Vec{1.25f * s, -0.8333333f * s}});
  // Wings show above 17.71 size (850 at size 48); above 10.42 size (500) a sound plays, scaled by
  // the excess over 25 size: landing at 800 and size 48 gives 300 / 1200 = 0.25.
  if (speed > 17.708334f * s) {
    const float scale = (0.02f * speed + 0.7083333f * s) * body_size();
    events.cue(Wings{-1, scale, p});
    events.cue(Wings{1, scale, p});
  }
  if (speed > 10.416667f * s) events.sound_scaled(23, p.x, (speed - 10.416667f * s) / (25.0f * s));
}

std::optional<hullcast::Convex> Fighter::cape_sweep() const {
  // A sweep exists only during CapeSpin, from 0.06 s up to but not including 0.26 s.
  if (!attack || attack->kind != AttackKind::CapeSpin) return std::nullopt;
  if (!(attack->time >= 0.06f && attack->time < 0.26f)) return std::nullopt;
  const float s = size;
  const float b = body_size();
  const float theta = mover.angle;
  // A two-point hull with a radius: a segment through a centre shifted 1/12 of the scaled body
  // along mover.angle, turned by that same angle.
  const Vec centre = mover.pos + rotate(Vec{0.0f, -0.083333336f * s * b}, theta);
  const auto [sine, cosine] = scalars::sin_cos(theta);
  const Vec d = Vec{cosine, sine} * (0.5f * s * b);
  return hullcast::Convex{{centre - d, centre + d}, 0.7083333f * s * b};
}

}  // namespace zorv_core::fight::fighter
