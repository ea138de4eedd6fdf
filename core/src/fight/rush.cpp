/*
 * Runs a rush clash between two fighters in three calls. engage places them face to face, sparks
 * emits cues while the clash lasts, and finish knocks the loser back and rewards the winner.
 * engage moves the pair around their midpoint only when both new spots are clear of solid level,
 * but it sets facing either way. sparks works from a timer and an rng state that the caller keeps,
 * and it draws from that rng three times each time the timer runs out. finish picks the knock
 * direction from where the loser stands relative to the winner.
 */
#include "zorv_core/fight/rush.hpp"

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "xorshift.hpp"
#include "zorv_core/math.hpp"

namespace zorv_core::fight::rush::detail {

namespace {

using event::Rgba;
using fighter::Vec;
namespace cue = event::cue;

using scalars::consts::f32::TAU;

// Leaves a fighter airborne and still at the given spot, with spin and dash time cleared, so no
// earlier motion carries into the clash.
void face_off(Fighter& f, Vec at) {
  f.mover.pos = at;
  f.mover.vel = Vec{0.0f, 0.0f};
  f.mover.state = movement::MoveState::Air;
  f.mover.normal = Vec{0.0f, -1.0f};
  f.mover.spin.reset();
  f.mover.dash_time = 0.0f;
}

}  // namespace

void engage(std::span<Fighter> fighters, std::size_t rusher, std::size_t foe, const level::Level& level,
            Sink& events) {
  // Left and right are decided by x alone; when both x values are equal, the rusher counts as the
  // left one.
  const bool foe_left = fighters[foe].mover.pos.x < fighters[rusher].mover.pos.x;
  Fighter& left = fighters[foe_left ? foe : rusher];
  Fighter& right = fighters[foe_left ? rusher : foe];
  const movement::Mover& l = left.mover;
  const movement::Mover& r = right.mover;

  const float mx = (l.pos.x + r.pos.x) / 2.0f;
  // Half of the centre-to-centre distance, built from the left fighter's size plus both half
  // widths: size 48 with half widths of 10 gives g = 16 + 20 = 36, so the centres end up 72 apart.
  const float g = left.size * 0.33333334f + l.half_w + r.half_w;
  // The mean of the two lower edges (pos.y + half_h), so both bodies share one bottom line; each
  // target y then subtracts its own half height.
  const float fy = ((l.pos.y + l.half_h) + (r.pos.y + r.half_h)) / 2.0f;
  const Vec at_left{mx - g, fy - l.half_h};
  const Vec at_right{mx + g, fy - r.half_h};
  // Both capsules must be clear; if either would overlap solid level, neither fighter is moved, so
  // the pair is never moved halfway.
  const bool fits = !level.overlaps_solid(math::capsule(at_left.x, at_left.y, l.half_w, l.half_h)) &&
                    !level.overlaps_solid(math::capsule(at_right.x, at_right.y, r.half_w, r.half_h));
  if (fits) {
    face_off(left, at_left);
    face_off(right, at_right);
  }
  // Facing is set even when the move was refused, so the left fighter always faces right and the
  // right one faces left.
  left.facing_right = true;
  right.facing_right = false;
  events.event(event::CentredSound{32});
}

bool sparks(std::span<const Fighter> fighters, std::size_t rusher, std::size_t foe, float& spark_timer,
            std::uint32_t& rng, Sink& events, float dt) {
  // The timer carries over between calls; nothing is emitted until it reaches zero, after which it
  // is reset to 0.05, so a single call emits at most one spark and one slash.
  spark_timer -= dt;
  if (spark_timer > 0.0f) return false;
  const float s = fighters[rusher].size;
  const Vec m = (fighters[rusher].mover.pos + fighters[foe].mover.pos) * 0.5f;
  const float alpha = ::zorv_core::fight::detail::raw_draw(rng) * TAU;
  // Speed is drawn between 4.17 and 9.58 times the size: at size 48 that is 200 to 460.
  const float v = 4.1666665f * s + ::zorv_core::fight::detail::raw_draw(rng) * (9.583333f - 4.1666665f) * s;
  const auto [sine, cosine] = scalars::sin_cos(alpha);
  events.cue(cue::Spark{Rgba{255, 240, 200, 255}, 0.10416666f * s, m, Vec{cosine * v, sine * v}});
  const float r3 = ::zorv_core::fight::detail::raw_draw(rng);
  // The third draw sets the slash angle: a draw of 0 gives -0.6 and a draw of 1 gives 0.6.
  events.cue(cue::Slash{Rgba{255, 255, 255, 255}, 1.875f * s, 1.2f * r3 - 0.6f, m});
  spark_timer = 0.05f;
  return true;
}

void finish(std::span<Fighter> fighters, std::size_t winner, std::size_t loser, Sink& events, Feedback& feedback) {
  Fighter& w = fighters[winner];
  Fighter& l = fighters[loser];
  // The knock points away from the winner; when both x values are equal it goes towards +x.
  const float d = l.mover.pos.x >= w.mover.pos.x ? 1.0f : -1.0f;
  const float s = l.size;
  l.grace = 0.0f;
  l.rival = winner;
  // Knock of 31.25 size across and -10.42 size vertically: 1500 and -500 at size 48.
  l.take_hit(14.0f, 31.25f * s * d, -10.416667f * s, false, events);
  w.heat = 0.3f;
  w.pursue_window = 0.9f;

  const Vec p = l.mover.pos;
  events.cue(cue::Burst{Rgba{255, 180, 120, 255}, 1.875f * s, p});
  events.cue(cue::Slash{Rgba{255, 255, 255, 255}, 2.5f * s, 0.5f * d, p});
  events.sound(33, p.x);
  feedback.raise_flash(0.6f, 0.3f);
  feedback.raise_punch(20.0f);
}

}  // namespace zorv_core::fight::rush::detail
