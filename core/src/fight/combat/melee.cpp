/*
 * For each fighter that offers a strike this step, the strike shape is tested against the body
 * capsule of every other living fighter, in index order. The first overlap ends the strike. A grab
 * strike goes to take_hold. Any other strike goes through the target's take_hit, whose result
 * picks the effects: landed emits the full burst, sparks and sound and raises the feedback, a
 * blocked hit gets one small spark, and an ignored hit lets the scan go on. Feedback gathers over
 * all attackers and is returned; the thread-local shapes only reuse storage between calls.
 */
#include <cmath>
#include <optional>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_core::fight::combat {

namespace {

using attack::AttackKind;
using attack::Strike;
using event::Rgba;
using fighter::Vec;
namespace cue = event::cue;

using scalars::consts::f32::TAU;

// The tongue takes hold of a target that is free to be held.
void take_hold(std::span<Fighter> fighters, std::size_t i, std::size_t j, Sink& events) {
  Fighter& attacker = fighters[i];
  Fighter& target = fighters[j];
  attacker.attack->connected = true;
  const bool free = target.grace <= 0.0f && target.star <= 0.0f && target.hit_stun <= 0.0f &&
                    target.crash <= 0.0f && !target.held && !target.grab;
  if (!free) return;  // the grab is spent all the same

  attacker.attack.reset();
  // Both links are indices into the same span: the grab names target j and the held record names
  // attacker i, so the span must keep its order while a hold lasts.
  attacker.grab = fighter::Grab{j, 0.8f, fighter::GRAB_HOLDING};
  target.held = fighter::Held{i, 0};
  // The target's own attack, charge, guard, stun, crash and velocity are cleared, so it starts the
  // hold with nothing in progress.
  target.attack.reset();
  target.charging = false;
  target.guarding = false;
  target.charge = 0.0f;
  target.homing = 0.0f;
  target.hit_stun = 0.0f;
  target.crash = 0.0f;
  target.crash_side = movement::NO_SIDE;
  target.mover.vel = Vec{0.0f, 0.0f};
  target.hit_flash = 0.1f;

  events.cue(cue::Flash{roster::row(attacker.kind).accent, 0.625f * attacker.size, target.mover.pos});
  events.sound_scaled(22, target.mover.pos.x, 0.4f);
}

// The cues, sound and feedback of a landed strike.
void landed(Fighter& attacker, std::size_t i, const Strike& strike, Vec knock, Vec mid, Sink& events,
            Feedback& feedback) {
  const float s = attacker.size;
  const float k = math::magnitude(knock);
  // The pursue window opens for a knock of at least about 20.83 times size in length, or for any
  // launcher whatever its knock.
  if (k >= 20.833334f * s || strike.launcher) attacker.pursue_window = 0.9f;
  // q scales every effect. It is the knock length over 22.92 times size, clamped to [0.2, 1]. At
  // size 48 a knock of length 550 gives 550/1100 = 0.5, so energy rises by 4.
  const float q = scalars::clamp(k / (22.916666f * s), 0.2f, 1.0f);
  attacker.energy = scalars::min(attacker.energy + 8.0f * q, 100.0f);
  attacker.heat = scalars::min(attacker.heat + 0.07f, 1.2f);

  const Rgba burst = strike.charged ? Rgba{255, 120, 120, 255} : Rgba{255, 230, 160, 255};
  events.cue(cue::Burst{burst, (36.0f * q + 30.0f) / 48.0f * s, mid});

  // The spark count runs from 6 at q = 0.2 (floor 1.2 is 1) up to 11 at q = 1.
  const int n = scalars::saturate<int>(std::floor(6.0f * q)) + 5;
  // The ring is turned by a multiple of 0.2 rad set by the emerald count. Two emeralds give
  // (2+3)%8 = 5, so the turn is 1.0 rad.
  const float turn = static_cast<float>((static_cast<unsigned>(attacker.emeralds) + 3u) % 8u) * 0.2f;
  const float speed = (260.0f * q + 220.0f) / 48.0f * s;
  const float width = (4.0f * q + 4.0f) / 48.0f * s;
  for (int m = 0; m < n; ++m) {
    const float theta = static_cast<float>(m) / static_cast<float>(n) * TAU + turn;
    const auto [sine, cosine] = scalars::sin_cos(theta);
    // Each spark flies radially at speed and carries an extra -1.667·s in y, so the ring leans
    // upward.
    events.cue(cue::Spark{Rgba{255, 240, 180, 255}, width, mid,
                          Vec{cosine * speed, sine * speed - 1.6666666f * s}});
  }
  if (strike.unblockable) events.cue(cue::Slash{Rgba{255, 200, 120, 255}, 1.4583334f * s, 0.4f, mid});

  const bool hammer = attacker.attack && attacker.attack->kind == AttackKind::Hammer;
  // Hammer attacks always use one sound; other hits pick between two by whether q reaches 0.7.
  const std::uint8_t id = hammer ? 5 : (q < 0.7f ? 8 : 9);
  events.sound_scaled(id, mid.x, q);

  feedback.raise_punch(12.0f * q + 6.0f);
  feedback.raise_hit_stop(0.05f * q + 0.04f + (strike.charged ? 0.04f : 0.0f));
  // Only the first qualifying attacker in index order claims the rush, since an earlier claim is
  // never overwritten.
  if (strike.charged && strike.launcher && attacker.heat >= 0.8f && !feedback.rush) feedback.rush = i;
}

}  // namespace

Feedback resolve_melee(std::span<Fighter> fighters, Sink& events) {
  Feedback feedback;
  thread_local hullcast::Convex body;
  // Kept so that a strike's shape reuses its storage.
  thread_local Strike scratch;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    // The attacker changes only when its attack connects or takes hold, and
    // then it offers no strike for the rest of the step.
    Strike* strike = fighters[i].strike_into(scratch) ? &scratch : nullptr;
    // Testing strike in the condition stops the scan once the strike is spent, so each attacker
    // affects at most one target per step.
    for (std::size_t j = 0; j < fighters.size() && strike; ++j) {
      // The negated comparison also skips a target whose hp is NaN.
      if (j == i || !(fighters[j].hp > 0.0f)) continue;
      Fighter& attacker = fighters[i];
      Fighter& target = fighters[j];
      // The thread-local body is refilled for each target before the overlap test.
      target.body_into(body);
      if (!strike->shape.collision_info(body)) continue;

      Vec knock = strike->knockback;
      if (attacker.attack && attacker.attack->kind == AttackKind::SpinHammer) {
        // Away from the attacker whatever its facing.
        knock.x = std::fabs(knock.x) * scalars::signum(target.mover.pos.x - attacker.mover.pos.x);
      }

      // take_hold runs even when the target cannot be held, and the strike is spent either way.
      if (strike->grab) {
        take_hold(fighters, i, j, events);
        strike = nullptr;
        continue;
      }

      const fighter::HitResult result =
          target.take_hit(strike->damage, knock.x, knock.y, !strike->unblockable, events);
      // An ignored hit leaves the strike live, so a later target can still be struck.
      if (result == fighter::HitResult::Ignored) continue;
      if (result == fighter::HitResult::Landed) target.rival = i;
      // Blocked hits mark the attack connected as well as landed ones.
      attacker.attack->connected = true;
      const Vec mid = (target.mover.pos + attacker.mover.pos) * 0.5f;
      if (result == fighter::HitResult::Landed) {
        landed(attacker, i, *strike, knock, mid, events, feedback);
      } else {
        const float s = attacker.size;
        attacker.heat = scalars::min(attacker.heat + 0.02f, 1.2f);
        // The blocked spark flies against the horizontal knock direction and upward.
        events.cue(cue::Spark{Rgba{150, 210, 255, 255}, 0.083333336f * s, mid,
                              Vec{-3.3333333f * s * scalars::signum(knock.x), -2.5f * s}});
        feedback.raise_punch(3.0f);
      }
      strike = nullptr;
    }
  }
  return feedback;
}

}  // namespace zorv_core::fight::combat
