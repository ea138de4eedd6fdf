/*
 * Runs a boss that is fighter 1 against the player, fighter 0, through a cycle of resting,
 * choosing a move, winding up, performing and resting again. update drives this cycle each step
 * and hands the end of the windup to perform. perform either sets a follow-up step for the
 * multi-step charge and leap, or finishes a volley or beam at once and returns to rest. choose
 * avoids repeating the last move when another is possible. survive grants a single overdrive
 * refill when hp first runs out, which also shortens rests and unlocks the beam. defeat and
 * age_talk manage the spoken line.
 */
#include "zorv_core/fight/boss.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "hullcast/convex.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_core::fight::boss {

using scalars::consts::f32::PI;

namespace {

using event::Rgba;
using movement::MoveState;
using projectile::ProjectileKind;
using projectile::Shot;

// The context's fighter list always holds the player at 0 and the boss at 1.
Fighter& player_of(BossContext& ctx) { return ctx.fighters[0]; }
Fighter& boss_of(BossContext& ctx) { return ctx.fighters[1]; }

// From the boss to the player.
Vec to_player(const BossContext& ctx) { return ctx.fighters[0].mover.pos - ctx.fighters[1].mover.pos; }

// +1 or -1 by the sign bit, so a zero aim charges to the right.
float side(float x) { return std::copysign(1.0f, x); }

// A piercing ground spear owned by the boss that flies horizontally for 0.8.
Projectile spear(float s, Vec pos, float vx, float angle) {
  Projectile p;
  p.owner = 1;
  p.pos = pos;
  p.vel = Vec{vx, 0.0f};
  p.half = Vec{0.45833334f * s, 0.14583333f * s};
  p.damage = 9.0f;
  p.life = 0.8f;
  p.colour = Rgba{255, 170, 70, 255};
  p.angle = angle;
  p.size = s;
  p.kind = ProjectileKind::SkarnSpear;
  p.pierce = true;
  p.unblockable = false;
  return p;
}

}  // namespace

float windup(BossMove move) {
  switch (move) {
    case BossMove::Charge:
      return 0.55f;
    case BossMove::Volley:
      return 0.6f;
    case BossMove::Leap:
      return 0.5f;
    case BossMove::Beam:
      return 0.9f;
  }
  // Reached only for values outside the four listed moves.
  return 0.55f;
}

flow::Talk boss_line(std::string_view line) {
  return flow::Talk{flow::Line{line}, roster::CharacterKind::TurboMechaKestri, 0.0f};
}

void Boss::to_rest(Rng& rng) {
  state = STATE_RESTING;
  // Overdrive shortens rests from 1.8–2.6 to 1.0–1.6.
  rest = overdrive ? rng.range(1.0f, 1.6f) : rng.range(1.8f, 2.6f);
}

// Gathers the moves that fit the current distance and footing, then drops the last move used. If
// every candidate was the last move, the repeat is allowed. For example, if only Volley fits and
// the last move was Volley, Volley is chosen again. With no candidates it returns nothing, and
// update retries on the next step.
std::optional<BossMove> Boss::choose(BossContext& ctx) const {
  const Fighter& b = boss_of(ctx);
  const float s = b.size;
  const Vec d = to_player(ctx);
  const float dist = math::magnitude(d);

  std::array<BossMove, 4> candidates{};
  std::size_t count = 0;
  // The charge needs the player roughly level with the boss and within range.
  if (std::fabs(d.y) < 2.9166667f * s && dist < 18.75f * s) candidates[count++] = BossMove::Charge;
  if (dist > 4.5833335f * s) candidates[count++] = BossMove::Volley;
  if (dist < 10.833333f * s && b.mover.state == MoveState::Ground) candidates[count++] = BossMove::Leap;
  // The beam exists only in overdrive.
  if (overdrive && dist > 6.25f * s) candidates[count++] = BossMove::Beam;

  std::array<BossMove, 4> fresh{};
  std::size_t fresh_count = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (static_cast<std::uint8_t>(candidates[i]) != last) fresh[fresh_count++] = candidates[i];
  }
  const std::array<BossMove, 4>& pool = fresh_count > 0 ? fresh : candidates;
  const std::size_t size = fresh_count > 0 ? fresh_count : count;
  if (size == 0) return std::nullopt;
  return pool[ctx.rng.below(size)];
}

void Boss::start(BossMove move, BossContext& ctx) {
  const Fighter& b = boss_of(ctx);
  // This aim is provisional; update re-aims when the windup ends.
  aim = math::normalize(to_player(ctx));
  move_time = 0.0f;
  current = move;
  step = STEP_WINDUP;
  state = STATE_ACTING;
  // Recording the move here feeds the repeat filter in choose.
  last = static_cast<std::uint8_t>(move);
  ctx.events.cue(event::cue::Flash{Rgba{255, 60, 80, 255}, 1.25f * b.size, b.mover.pos});
  ctx.events.sound(11, b.mover.pos.x);
}

void Boss::update(BossContext& ctx, float dt) {
  Fighter& b = boss_of(ctx);
  const float s = b.size;

  // Stagger freezes the whole machine, including the rest countdown, and throws sparks on about
  // 30% of steps.
  if (stagger > 0.0f) {
    stagger = scalars::max(stagger - dt, 0.0f);
    if (ctx.rng.unit() < 0.3f) {
      const float ox = ctx.rng.range(-0.625f * s, 0.625f * s);
      const float oy = ctx.rng.range(-0.8333333f * s, 0.41666666f * s);
      const float vx = ctx.rng.range(-4.1666665f * s, 4.1666665f * s);
      const float vy = ctx.rng.range(-6.6666665f * s, -1.25f * s);
      ctx.events.cue(event::cue::Spark{Rgba{255, 200, 90, 255}, 0.083333336f * s, b.mover.pos + Vec{ox, oy},
                                       Vec{vx, vy}});
    }
    return;
  }

  // While stunned, rest still counts down but no move starts, and an unfinished windup is
  // cancelled. A charge or leap already underway keeps running.
  const bool stunned = b.hit_stun > 0.0f || b.crash > 0.0f;
  if (stunned) {
    if (resting()) {
      rest -= dt;
      return;
    }
    if (step == STEP_WINDUP) {
      to_rest(ctx.rng);
      return;
    }
  } else {
    if (resting()) {
      rest -= dt;
      // A held boss waits even after its rest has run out.
      if (!b.held && rest <= 0.0f && b.hp > 0.0f) {
        if (const std::optional<BossMove> move = choose(ctx)) start(*move, ctx);
      }
      return;
    }
    if (step == STEP_WINDUP && b.held) {
      to_rest(ctx.rng);
      return;
    }
  }

  // Changes are staged in locals and committed at the end. Paths that call to_rest return early
  // and skip the commit, so the resting state they set is not overwritten.
  float t = move_time + dt;
  Vec next_aim = aim;
  std::uint8_t next_step = step;
  std::uint8_t next_state = state;

  switch (step) {
    case STEP_WINDUP:
      // The damping applies per step, not per second.
      b.mover.vel.x = b.mover.vel.x * 0.8f;
      if (t >= windup(current)) {
        // The aim is taken again at release so the move targets where the player is now.
        next_aim = math::normalize(to_player(ctx));
        t = 0.0f;
        if (!perform(ctx, next_aim, next_step)) return;
      }
      break;

    case STEP_CHARGING: {
      // The charge runs its full time whatever the number of fighters;
      // only the player can be hit.
      const hullcast::Convex shape =
          math::capsule(b.mover.pos.x, b.mover.pos.y, 0.29166666f * s + b.mover.half_w, 0.125f * s + b.mover.half_h);
      const float dir = side(aim.x);
      b.mover.vel.x = 31.25f * s * dir;
      // STATE_CHARGE_HIT limits one charge to a single hit on the player.
      if (state != STATE_CHARGE_HIT) {
        Fighter& p = player_of(ctx);
        if (shape.collision_info(p.body())) {
          p.take_hit(14.0f, dir * 18.75f * s, -10.833333f * s, true, ctx.events);
          ctx.events.cue(event::cue::Burst{Rgba{255, 90, 90, 255}, 1.4583334f * s, p.mover.pos});
          ctx.feedback.raise_punch(9.0f);
          ctx.feedback.raise_hit_stop(0.06f);
          next_state = STATE_CHARGE_HIT;
        }
      }
      // The charge lasts 0.45 and keeps a fifth of its speed as it ends.
      if (t >= 0.45f) {
        b.mover.vel.x = b.mover.vel.x * 0.2f;
        to_rest(ctx.rng);
        return;
      }
      break;
    }

    case STEP_LEAPING:
      // After 0.55, any vertical speed below 18.75 * s is replaced by a fast downward 37.5 * s,
      // turning the leap into a slam.
      if (t > 0.55f && b.mover.vel.y < 18.75f * s) b.mover.vel.y = 37.5f * s;
      // Ground contact in the first 0.2 is ignored, so the takeoff itself is not read as a
      // landing.
      if (t >= 0.2f && b.mover.state == MoveState::Ground) {
        land(ctx);
        to_rest(ctx.rng);
        return;
      }
      // The leap ends after 3 even without landing.
      if (t > 3.0f) {
        to_rest(ctx.rng);
        return;
      }
      break;

    default:
      break;
  }

  aim = next_aim;
  move_time = t;
  step = next_step;
  state = next_state;
}

// Returns true with next_step set for moves that continue over later steps. Returns false after
// to_rest for moves that finish immediately.
bool Boss::perform(BossContext& ctx, Vec aim_now, std::uint8_t& next_step) {
  Fighter& b = boss_of(ctx);
  const float s = b.size;
  const Vec pos = b.mover.pos;

  switch (current) {
    case BossMove::Charge:
      b.launch(Vec{31.25f * s * side(aim_now.x), -0.8333333f * s});
      ctx.events.sound(25, pos.x);
      next_step = STEP_CHARGING;
      return true;

    case BossMove::Volley: {
      // A fan of three: turned by -0.28, straight, turned by +0.28 radians.
      constexpr float c = 0.96105546f;
      constexpr float sn = 0.27635565f;
      const float ax = aim_now.x;
      const float ay = aim_now.y;
      const std::array<Vec, 3> directions{
          Vec{ax * c + ay * sn, ay * c - ax * sn},
          Vec{ax, ay},
          Vec{ax * c - ay * sn, ay * c + ax * sn},
      };
      for (const Vec dir : directions) {
        // Each fireball starts ahead of the boss along its own direction, is owned by the boss and
        // deals 7 damage.
        const Shot shot{1, pos + dir * (0.8333333f * s), 7.0f, Rgba{255, 120, 40, 255}, s};
        ctx.projectiles.push_back(Projectile::fireball(shot, dir.x, dir.y));
      }
      ctx.events.sound(10, pos.x);
      to_rest(ctx.rng);
      return false;
    }

    case BossMove::Leap:
      b.launch(Vec{5.4166665f * s * aim_now.x, -27.083334f * s});
      ctx.events.sound(21, pos.x);
      next_step = STEP_LEAPING;
      return true;

    case BossMove::Beam: {
      const Shot shot{1, pos + aim_now * (1.0416666f * s), 22.0f, Rgba{255, 70, 160, 255}, s};
      ctx.projectiles.push_back(Projectile::beam(shot, aim_now.x, aim_now.y, 0.8f));
      ctx.feedback.raise_flash(0.3f, 0.15f);
      ctx.feedback.raise_punch(10.0f);
      ctx.events.sound(12, pos.x);
      to_rest(ctx.rng);
      return false;
    }
  }
  return false;
}

void Boss::land(BossContext& ctx) {
  const Fighter& b = boss_of(ctx);
  const float s = b.size;
  const float x = b.mover.pos.x;
  // The bottom of the boss's body, where the spears and the ring start.
  const float floor = b.mover.pos.y + b.mover.half_h;
  ctx.projectiles.push_back(
      spear(s, Vec{x - 0.8333333f * s, floor - 0.29166666f * s}, -15.833333f * s, PI));
  ctx.projectiles.push_back(spear(s, Vec{x + 0.8333333f * s, floor - 0.29166666f * s}, 15.833333f * s, 0.0f));
  ctx.events.cue(event::cue::Ring{2.2916667f * s, 0.0f, Vec{x, floor}});
  ctx.feedback.raise_punch(14.0f);
  ctx.events.sound(30, x);
}

// Acts only the first time hp reaches zero; after that it always returns false. The 2.6 stagger
// runs first, because update does nothing while staggered. The 0.6 rest then runs before the next
// move.
bool Boss::survive(Fighter& boss, Sink& events, Feedback& feedback) {
  if (boss.hp > 0.0f || overdrive) return false;
  overdrive = true;
  state = STATE_RESTING;
  rest = 0.6f;
  stagger = 2.6f;
  talk = boss_line(OVERDRIVE_LINE);
  talk_hold = TALK_HOLD;

  boss.hp = roster::row(boss.kind).hp;
  boss.hit_stun = 0.0f;
  boss.attack.reset();
  boss.charging = false;
  // Zeroes the boss's velocity through launch.
  boss.launch(Vec{0.0f, 0.0f});

  const float s = boss.size;
  events.cue(event::cue::Burst{Rgba{255, 80, 200, 255}, 2.9166667f * s, boss.mover.pos});
  events.cue(event::cue::Flash{Rgba{255, 255, 255, 255}, 1.875f * s, boss.mover.pos});
  feedback.raise_flash(0.7f, 0.35f);
  feedback.raise_punch(18.0f);
  feedback.raise_hit_stop(0.25f);
  events.sound(37, boss.mover.pos.x);
  return true;
}

void Boss::age_talk(float dt) {
  if (!talk) return;
  // The line's own clock advances while talk_hold counts down to its removal.
  talk->time += dt;
  talk_hold -= dt;
  if (talk_hold <= 0.0f) talk.reset();
}

void Boss::defeat() {
  // Clears stagger so the closing state is not frozen behind an earlier stagger.
  down = true;
  state = STATE_RESTING;
  stagger = 0.0f;
  talk = boss_line(CLOSING_LINE);
  talk_hold = TALK_HOLD;
}

}  // namespace zorv_core::fight::boss
