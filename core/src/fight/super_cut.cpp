/*
 * Runs a timed super move. ready checks that the attacker has full energy, is free to act and
 * stands near a live target; start spends the energy, clears the attack, grab, hold and charge of
 * every fighter, and returns a SuperCut at time zero. The caller then calls advance each step: it
 * reports Impact as stage 1 or 3 begins and Finished once time reaches LENGTH, and blast applies
 * the big hit. frame, stage and dim are worked out from time alone, so they can be read at any
 * point.
 */
#include "zorv_core/fight/super_cut.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "xorshift.hpp"
#include "zorv_core/math.hpp"

namespace zorv_core::fight::super_cut {

namespace {

using event::Rgba;
namespace cue = event::cue;

using scalars::consts::f32::TAU;

// Frames 0–3 map to stage 0, 4–8 to stage 1, 9–10 to stage 2, 11–15 to stage 3, 16 to stage 4, and
// later frames to stage 5. In stages 0 to 3 the second value counts from 0 within the stage, so
// frame 12 gives {3, 1}; stage 4 keeps 16, and stage 5 keeps the raw frame capped at 22.
StageFrame stage_of(std::uint32_t frame) {
  if (frame <= 3) return {0, frame};
  if (frame <= 8) return {1, frame - 4};
  if (frame <= 10) return {2, frame - 9};
  if (frame <= 15) return {3, frame - 11};
  if (frame == 16) return {4, 16};
  return {5, frame < 22 ? frame : 22};
}

}  // namespace

bool SuperCut::ready(const Fighter& attacker, const Fighter& target) {
  const Vec d = target.mover.pos - attacker.mover.pos;
  // The reach is 7.08 size, which is 340 at size 48.
  return attacker.energy >= 100.0f && attacker.hit_stun <= 0.0f && attacker.crash <= 0.0f && !attacker.held &&
         attacker.hp > 0.0f && target.hp > 0.0f && math::magnitude(d) <= 7.0833335f * attacker.size;
}

SuperCut SuperCut::start(std::span<Fighter> fighters, std::size_t attacker, std::size_t target, Sink& events,
                         Feedback& feedback) {
  fighters[attacker].energy = 0.0f;
  for (Fighter& f : fighters) {
    f.attack.reset();
    f.grab.reset();
    f.held.reset();
    f.charging = false;
    f.charge = 0.0f;
  }
  feedback.raise_flash(0.7f, 0.16f);
  events.event(event::CentredSound{27});
  return SuperCut{attacker, target, fighters[attacker].mover.pos, 0.0f};
}

// The number of whole FRAME periods that have passed, floored and saturated into uint32.
std::uint32_t SuperCut::frame() const { return scalars::saturate<std::uint32_t>(std::floor(time / FRAME)); }

StageFrame SuperCut::stage() const { return stage_of(frame()); }

Report SuperCut::advance(float dt) {
  const StageFrame before = stage();
  time += dt;
  const StageFrame after = stage();
  // Finished is checked first, so it wins over an Impact on the same step.
  if (time >= LENGTH) return Finished{attacker, target};
  // Impact is reported on the step that enters stage 1 or 3 at its frame 0; a step that jumps past
  // a stage's first frame reports nothing for that stage.
  if (after.stage != before.stage && (after.stage == 1 || after.stage == 3) && after.frame == 0) return Impact{};
  return std::monostate{};
}

// 0.225 on frame 0, 0.45 on frames 1–19, then a quarter of 0.45 for each frame left: frame 20
// gives 3 × 0.1125 = 0.3375, and frame 22 and later give 0.1125.
float SuperCut::dim() const {
  const std::uint32_t f = frame();
  if (f == 0) return 0.225f;
  if (f <= 19) return 0.45f;
  const std::uint32_t left = 23 - (f < 22 ? f : 22);
  return static_cast<float>(left) * 0.25f * 0.45f;
}

void blast(std::span<Fighter> fighters, std::size_t attacker, std::size_t target, std::uint32_t& rng,
           Sink& events, Feedback& feedback) {
  Fighter& a = fighters[attacker];
  Fighter& t = fighters[target];
  t.rival = attacker;

  const float m = a.size;
  const float dx = t.mover.pos.x - a.mover.pos.x;
  float d = 0.0f;
  // The knock goes towards the target, or along the attacker's facing when the two are within 1/48
  // size of each other across (1 unit at size 48).
  if (std::fabs(dx) > 0.020833334f * m) {
    d = scalars::signum(dx);
  } else {
    d = a.facing_right ? 1.0f : -1.0f;
  }
  const float e = a.power_factor();
  // Low and sideways on the ground, downwards in the air.
  const bool grounded = t.mover.state == movement::MoveState::Ground;
  // At size 48: 2300 across and -260 vertically on the ground; in the air, 1500 across and 1700
  // vertically.
  const Vec knock = grounded ? Vec{d * 47.916668f * m, -5.4166665f * m} : Vec{d * 31.25f * m, 35.416668f * m};

  const Vec p = t.mover.pos;
  t.grace = 0.0f;
  t.star = 0.0f;
  t.guarding = false;
  t.take_hit(18.0f * e, knock.x, knock.y, false, events);
  // Hit stun lasts at least 0.9 s, whatever take_hit set.
  t.hit_stun = scalars::max(t.hit_stun, 0.9f);
  a.pursue_window = 0.9f;

  events.cue(cue::Burst{Rgba{255, 240, 176, 255}, 3.125f * m, p});
  events.cue(cue::Flash{Rgba{255, 255, 255, 255}, 1.875f * m, p});
  // 18 sparks and streaks spaced evenly, 20° apart, with speeds drawn between 10.42 and 18.75
  // size; each one advances rng.
  for (int n = 0; n < 18; ++n) {
    const float alpha = static_cast<float>(n) / 18.0f * TAU;
    const float r = detail::raw_draw(rng);
    const float v = 10.416667f * m + r * (18.75f - 10.416667f) * m;
    const auto [sine, cosine] = scalars::sin_cos(alpha);
    events.cue(cue::Spark{Rgba{255, 240, 190, 255}, 0.14583333f * m, p, Vec{cosine * v, sine * v}});
    events.cue(cue::Streak{Rgba{255, 255, 255, 230}, 1.4583334f * m, p, Vec{cosine * 1.4f * v, sine * 1.4f * v}});
  }
  events.sound(29, p.x);

  feedback.raise_flash(0.85f, 0.35f);
  feedback.raise_punch(28.0f);
  feedback.raise_hit_stop(0.06f);
}

}  // namespace zorv_core::fight::super_cut
