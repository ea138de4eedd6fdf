/*
 * Turns a CPU fighter's view of itself and its foe into one frame's Intent. cpu_intent ticks the
 * Brain's timers by dt, then tries in order: mashing when held, throwing when grabbing, pursuing
 * an open foe, far_branch for a distant foe, keeping a combo, reacting to foe attacks, spacing and
 * jumps, dashes, and a fresh attack choice once decide_timer has run out. The Brain carries state
 * from frame to frame and its skill scales chances and timer lengths; distances are multiples of
 * the fighter's size m.
 */
#include "zorv_core/fight/ai.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_core::fight::ai {

namespace {

using movement::MoveState;
using roster::CharacterKind;

bool grounded(const Fighter& f) { return f.mover.state == MoveState::Ground; }

// The foe can be punished now: stunned, crashed or held.
bool is_open(const Fighter& foe) { return foe.hit_stun > 0.0f || foe.crash > 0.0f || foe.held.has_value(); }

// Sets the flags of a jump that the brain keeps held for `hold` seconds.
void start_jump(Brain& brain, Intent& intent, float hold, float cooldown) {
  // cpu_intent counts jump_hold down each frame and keeps jump_held set while it is positive; the
  // cooldown blocks new jumps until it runs out.
  intent.jump = true;
  intent.jump_held = true;
  brain.jump_hold = hold;
  brain.jump_cooldown = cooldown;
}

// Crossing the level towards a far foe.
Intent far_branch(Brain& brain, const Fighter& me, Rng& rng, Intent intent, float m, float dx, float dy,
                  float dist, float toward) {
  // Tries, in order, a warp, a ground jump, an air climb and a random dash, then walks toward the
  // foe; the first three return at once when taken.
  const bool ground = grounded(me);
  const float adx = std::fabs(dx);
  const float vx = me.mover.vel.x;

  // A warp behind the foe.
  if (dist > 29.166666f * m && me.energy >= 45.0f && rng.unit() < 0.05f) {
    intent.axis = toward;
    intent.defend = true;
    intent.dash = true;
    return intent;
  }

  const float i = 3.3333333f * m;
  const float w1 = 1.25f * m;
  float k = toward;
  // stall_time grows every frame in cpu_intent and is cleared here whenever the fighter is moving
  // fast or is already level with the foe, so it only builds while pressing toward the foe without
  // speed; after 0.45 seconds climb forces a jump.
  if (adx > w1) {
    const bool slow = std::fabs(vx) < w1;
    if (!slow) brain.stall_time = 0.0f;
    // Far below and slow in the air: let it drop rather than steer.
    if (dy > i && slow && !ground) k = 0.0f;
  } else {
    brain.stall_time = 0.0f;
  }
  // dy is the foe's y minus ours, so a negative dy means the foe is above.
  const bool climb = dy < -i || brain.stall_time > 0.45f;

  if (ground) {
    if (brain.jump_cooldown <= 0.0f && (climb || rng.unit() < 0.01f)) {
      intent.axis = k;
      intent.down = dy > i;
      intent.slide = dy < i;
      start_jump(brain, intent, 0.35f, 0.35f);
      brain.stall_time = 0.0f;
      return intent;
    }
  } else if ((climb || dy < -w1) && me.mover.vel.y > -3.125f * m) {
    if (me.mover.air_jumps > 0) {
      intent.axis = k;
      intent.jump = true;
      intent.jump_held = true;
      intent.slide = dy < i;
      brain.jump_hold = 0.3f;
      return intent;
    }
    if (me.energy >= 10.0f && me.height_moves > 0 && rng.unit() < 0.3f) {
      intent.axis = k;
      intent.down = true;
      intent.special_down = true;
      intent.slide = dy < i;
      return intent;
    }
  }

  if (brain.dash_cooldown <= 0.0f && me.mover.air_dashes > 0 && rng.unit() < 0.08f) {
    intent.dash = true;
    intent.up = !ground && dy < -2.0833333f * m;
    // A random cooldown of 0.5 to 1 second keeps these dashes from chaining.
    brain.dash_cooldown = rng.range(0.5f, 1.0f);
  }

  intent.down = ground && dy > i;
  intent.axis = k;
  // May clear the axis again when the fighter is running too fast to stop before the foe.
  brake_in_time(me, adx, toward, intent);
  intent.slide = dy < i;
  return intent;
}

// Climbs towards a foe high above while airborne, the first way that is
// available; false when none is.
bool air_climb(Brain& brain, const Fighter& me, Intent& intent, float toward) {
  if (me.mover.air_jumps > 0) {
    intent.axis = toward;
    intent.jump = true;
    intent.jump_held = true;
    brain.jump_hold = 0.3f;
    return true;
  }
  if (me.kind == CharacterKind::Tamble && me.flutter > 0.0f) {
    intent.axis = toward;
    intent.jump_held = true;
    return true;
  }
  if (me.energy >= 10.0f && me.height_moves > 0) {
    intent.down = true;
    intent.special_down = true;
    return true;
  }
  if (brain.dash_cooldown <= 0.0f && me.mover.air_dashes > 0) {
    intent.dash = true;
    intent.up = true;
    intent.axis = 0.3f * toward;
    brain.dash_cooldown = 0.3f;
    return true;
  }
  return false;
}

}  // namespace

Brain Brain::with_skill(float skill) {
  Brain brain;
  brain.skill = skill;
  return brain;
}

// skill 0 gives 1, skill 0.6 gives 3 and any skill of 0.8 or more gives the cap of 4 combo hits.
std::uint8_t Brain::combo_limit() const {
  const auto n = scalars::saturate<std::uint8_t>(scalars::clamp(5.0f * skill, 0.0f, 255.0f));
  return scalars::clamp<std::uint8_t>(n, 1, 4);
}

// skill 0.5 gives 0.04; the result stays between 0.01 and 0.1, so skill 2 gives 0.1.
float Brain::super_chance() const { return scalars::clamp(0.08f * skill, 0.01f, 0.1f); }

float Brain::pursue_chance() const { return scalars::clamp(0.7f * skill, 0.1f, 1.0f); }

// Only a grounded Tamble off tongue cooldown, with 18 energy and either idle or recovering from an
// attack, counts, and only while the foe is within half its height vertically and inside the
// horizontal reach.
bool tongue_range(const Fighter& me, float adx, float dy) {
  if (me.kind != CharacterKind::Tamble || !grounded(me)) return false;
  if (me.tongue_cooldown > 0.0f || me.energy < 18.0f) return false;
  if (me.attack) {
    const attack::AttackRow& row = attack::row(me.attack->kind);
    const float t = me.attack->time;
    // Recovering means past the windup and the active part but before the attack ends.
    const bool recovering = t >= row.windup && t >= row.active_end && t < row.total;
    if (!recovering) return false;
  }
  const float m = me.size;
  return std::fabs(dy) < me.mover.half_h && adx < (1.9166666f * m + 1.3333334f * m) * 1.0526316f;
}

// Drops the forward input when the speed toward the foe v exceeds run speed and the gap is below a
// margin plus a stopping term. With size 1, run 10, brake 20 and v 12 the limit is 2.29 + 0.6 + 3
// = 5.89, so a gap of 5 releases the axis and a gap of 7 keeps it.
void brake_in_time(const Fighter& me, float gap, float toward, Intent& intent) {
  if (!grounded(me)) return;
  const movement::MoveStats stats = me.movement();
  const float r = stats.run;
  const float b = stats.brake;
  const float v = toward * me.mover.vel.x;
  if (v > r && gap < 2.2916667f * me.size + (0.05f * v + r * v / (2.0f * b))) intent.axis = 0.0f;
}

Intent cpu_intent(Brain& brain, const Fighter& me, const Fighter& foe, Rng& rng, float dt) {
  Intent intent;
  if (brain.idle) return intent;

  // Every timer moves each frame, even on frames that return early, so cooldowns expire while held
  // or grabbing.
  brain.decide_timer -= dt;
  brain.jump_cooldown -= dt;
  brain.dash_cooldown -= dt;
  brain.jump_hold -= dt;
  brain.stall_time += dt;
  intent.jump_held = brain.jump_hold > 0.0f;

  const float s = brain.skill;

  // Mashing to break free.
  if (me.held) {
    intent.attack = rng.unit() < 0.35f * s;
    intent.jump = rng.unit() < 0.2f * s;
    return intent;
  }
  // Holding a grab: throw sooner or later, up or forward.
  if (me.grab) {
    intent.attack = rng.unit() < 0.15f;
    intent.up = rng.unit() < 0.5f;
    return intent;
  }

  const float m = me.size;
  const float dx = foe.mover.pos.x - me.mover.pos.x;
  const float dy = foe.mover.pos.y - me.mover.pos.y;
  const float adx = std::fabs(dx);
  const float dist = math::magnitude(foe.mover.pos - me.mover.pos);
  const float toward = dx >= 0.0f ? 1.0f : -1.0f;
  const bool open = is_open(foe);
  // The combo count restarts whenever the foe recovers.
  if (!open) brain.combo = 0;

  if (me.pursue_window > 0.0f && open && dist > 1.875f * m) {
    if (rng.unit() < brain.pursue_chance()) {
      intent.pursue = true;
      return intent;
    }
  }

  // A far foe is only chased this way when it is not open; an open one falls through to the combo
  // and pursue steps.
  if (dist > 18.75f * m && !open) return far_branch(brain, me, rng, intent, m, dx, dy, dist, toward);

  const bool ground = grounded(me);
  const float vx = me.mover.vel.x;
  const bool reach = adx < 0.7916667f * m + me.mover.half_w + foe.mover.half_w &&
                     std::fabs(dy) < 0.29166666f * m + me.mover.half_h + foe.mover.half_h;

  // Keep a combo going on an open foe.
  if (open && reach && (!me.attack || me.attack->phase() == attack::PHASE_RECOVERY) &&
      brain.combo < brain.combo_limit()) {
    // Up attacks are used on the ground, or in the air for the first two hits while the foe is not
    // far below; otherwise down attacks. The short decide_timer lets the next hit follow soon.
    const bool up = ground || (dy <= 0.625f * m && brain.combo < 2);
    intent.up = up;
    intent.down = !up;
    intent.axis = 0.1f * toward;
    intent.attack = true;
    brain.combo = static_cast<std::uint8_t>(brain.combo + 1);
    brain.decide_timer = 0.05f;
    return intent;
  }

  if (me.pursue_window > 0.0f && open) {
    intent.axis = toward;
    return intent;
  }

  // Threat: a foe attack that has been running longer than the reaction time.
  bool threat = false;
  // Attacks younger than the reaction time are ignored: 0.42 - 0.4 * skill with a floor of 0.04,
  // so skill 0.5 reacts after 0.22 seconds and skill 1 after 0.04.
  if (foe.attack && !(foe.attack->time < scalars::max(std::fma(-0.4f, s, 0.42f), 0.04f))) {
    // A forward special in windup makes a close grounded fighter jump backward; if it cannot, that
    // attack is not treated as a threat at all.
    if (foe.attack->phase() == attack::PHASE_WINDUP &&
        foe.attack->kind == attack::forward_special(foe.kind).kind) {
      if (brain.jump_cooldown <= 0.0f && adx < 3.125f * m && ground) {
        intent.axis = -toward;
        start_jump(brain, intent, 0.3f, 0.6f);
        return intent;
      }
    } else {
      threat = true;
    }
  }

  // Spacing. The steps meet again at the jump decisions with the flag c.
  bool c = false;
  // Stuck checks for pushing without speed, Height checks for a foe far above, and Jumps goes
  // straight to the jump decision with c already set.
  enum class Next { Stuck, Height, Jumps };
  Next next = Next::Height;
  if (adx > 2.2916667f * m || (std::fabs(dy) > 1.875f * m && adx > 0.41666666f * m)) {
    intent.axis = toward;
    brake_in_time(me, adx, toward, intent);
    // Already faster than run speed on the ground: stop pushing and let the jump step decide, with
    // c true.
    if (ground && toward * vx > me.movement().run) {
      intent.axis = 0.0f;
      brain.stall_time = 0.0f;
      c = true;
      next = Next::Jumps;
    } else {
      next = Next::Stuck;
    }
  } else if (adx < 1.0416666f * m && ground) {
    intent.axis = -0.6f * toward;
    next = Next::Stuck;
  }

  if (next == Next::Stuck) {
    next = Next::Height;
    // Pushing on the ground while slow for over 0.45 seconds with the jump ready triggers a jump;
    // otherwise c is set and the jump step decides.
    if (intent.axis != 0.0f && std::fabs(vx) < 1.25f * m && ground) {
      if (brain.jump_cooldown > 0.0f || brain.stall_time <= 0.45f) {
        c = true;
        next = Next::Jumps;
      } else {
        brain.stall_time = 0.0f;
        start_jump(brain, intent, 0.3f, 0.35f);
        return intent;
      }
    }
  }

  if (next == Next::Height) {
    brain.stall_time = 0.0f;
    if (dy < -2.9166667f * m && !ground) {
      if (!open && me.mover.vel.y > -5.2083335f * m && air_climb(brain, me, intent, toward)) return intent;
      c = false;
    } else {
      c = ground;
    }
  }

  const float l = 2.5f * m;
  // With the foe well above and c set the jump chance is one half; in the middle range a further
  // skill-scaled chance is added, larger for a Pelton.
  if (brain.jump_cooldown <= 0.0f) {
    const bool mid = l <= adx && adx < 7.5f * m;
    const float f = me.kind == CharacterKind::Pelton ? 0.05f : 0.03f;
    bool jump = false;
    if (dy < -2.2916667f * m && c) {
      const float n = rng.unit();
      if (mid) {
        const float v = rng.unit();
        jump = n < 0.5f || v < f * s;
      } else {
        jump = n < 0.5f;
      }
    } else if (mid) {
      jump = rng.unit() < f * s;
    }
    if (jump) start_jump(brain, intent, 0.3f, 0.5f);
  }

  if (brain.dash_cooldown <= 0.0f && adx > (ground ? 4.5833335f : 2.9166667f) * m && me.mover.air_dashes > 0 &&
      rng.unit() < 0.15f) {
    intent.dash = true;
    intent.axis = toward;
    intent.up = dy < -2.0833333f * m;
    intent.down = dy > 2.0833333f * m && !ground;
    // Dividing by skill makes a more skilled fighter dash again sooner.
    brain.dash_cooldown = rng.range(0.6f, 1.4f) / s;
  }

  if (adx < l && threat && ground) intent.defend = rng.unit() < 0.2f * s;

  // The steps above run every frame; only the choice below waits for decide_timer.
  if (brain.decide_timer > 0.0f) return intent;

  if (reach && !ground) {
    intent.up = dy < -0.625f * m || rng.unit() < 0.4f;
    intent.down = dy > 0.8333333f * m;
    intent.attack = true;
    brain.decide_timer = rng.range(0.25f, 0.6f) / s;
  } else if (reach) {
    // On the ground a forward special is tried when energy allows, else an up attack half the
    // time, else a plain attack.
    if (me.energy >= attack::FORWARD_SPECIAL_COST && rng.unit() < 0.3f) {
      intent.axis = toward;
    } else if (rng.unit() < 0.5f) {
      intent.up = true;
    }
    intent.attack = true;
    brain.decide_timer = rng.range(0.25f, 0.6f) / s;
  } else if (tongue_range(me, adx, dy) && !open && rng.unit() < 0.35f * s) {
    intent.axis = toward;
    intent.attack = true;
    brain.decide_timer = rng.range(0.4f, 0.8f) / s;
  } else if (adx < 10.0f * m && me.energy > 30.0f && rng.unit() < 0.2f) {
    intent.attack_special = true;
    brain.decide_timer = rng.range(0.7f, 1.3f);
  } else if (const bool umbrak = me.kind == CharacterKind::Umbrak;
             adx > (umbrak ? 6.6666665f : 10.416667f) * m && me.energy > (umbrak ? 40.0f : 60.0f) &&
             rng.unit() < s * (umbrak ? 0.14f : 0.08f) / 0.6f) {
    // The same defend-and-dash input as the warp in far_branch, without an axis. An Umbrak uses it
    // closer, with less energy and more often: at skill 0.6 the chance is 0.14 against 0.08.
    intent.defend = true;
    intent.dash = true;
    brain.decide_timer = rng.range(1.0f, 2.0f);
  } else {
    // Nothing chosen: wait a short random time before deciding again.
    brain.decide_timer = rng.range(0.2f, 0.5f);
  }
  return intent;
}

}  // namespace zorv_core::fight::ai
