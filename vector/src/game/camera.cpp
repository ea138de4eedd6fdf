/*
 * Recomputes the camera target from the fighters on each call and moves the live camera toward it.
 * update_camera springs the centre and the zoom, using separate rates for zooming in and out,
 * while snap_camera jumps straight to the target and zeroes the velocities. camera_target combines
 * the alive fighters' bounding box, a lead from their mean velocity, a margin for large bodies,
 * the speed zoom-out factor and the run floor into a zoom. It then picks an aim and clamps it per
 * axis with clamp_axis. Both movers finish with keep_lead_in_view, which shifts the centre so the
 * lead fighter's body stays on screen within the same bounds.
 */
#include "zorv_vector/game/camera.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scalars/math.hpp"
#include "zorv_vector/game.hpp"

// Where the match camera looks and how it follows: it frames the alive
// fighters with room for the largest bodies, leans the way they travel,
// pulls back when they outrun their kinds, closes in for the super cut, the
// rush and the knockout, and never shows past the level's edges.
namespace zorv_vector::game {

namespace camera {

// Keeps a view of half size half_view within 0..extent+extra on one axis, where upper is the
// highest allowed centre. When the view is at least as large as the room, the centre becomes the
// midpoint of half_view and upper, computed in double. For extent 1000 and half_view 600, upper is
// 400 and the centre is 500.
float clamp_axis(float centre, float half_view, float extent, float extra) {
  const float upper = extent - half_view + extra;
  if (half_view >= upper) {
    return static_cast<float>((static_cast<double>(half_view) + static_cast<double>(upper)) / 2.0);
  }
  return scalars::clamp(centre, half_view, upper);
}

// A critically damped spring step in which k is a rational approximation of exp(−omega·dt). k
// stays within 0..1 for any non-negative omega·dt, so large steps do not overshoot through growth.
// For omega 10 and dt 0.1, x is 1 and k ≈ 0.368, against exp(−1) ≈ 0.368.
void spring(float& value, float& velocity, float target, float omega, float dt) {
  const float x = omega * dt;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = value - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  value = target + (change + temp) * k;
}

}  // namespace camera

namespace {

// How far the fighters' travel leans the camera, per axis.
constexpr float LEAD_X = 900.0f;
constexpr float LEAD_Y = 70.0f;
// The room around the fighters before the bodies' share.
constexpr Vec MARGIN{300.0f, 200.0f};
// Excess speed (pixels per second) that pulls the zoom out by a factor e.
constexpr float EXCESS_SCALE = 600.0f;
// The view's centre sits this many screen pixels above the aim.
constexpr float AIM_RAISE = 100.8f;
// The view may go this far below the level's bottom edge.
constexpr float BELOW_BOTTOM = 96.0f;

Vec clamp_lead(Vec v) {
  return Vec{scalars::clamp(v.x, -LEAD_X, LEAD_X), scalars::clamp(v.y, -LEAD_Y, LEAD_Y)};
}

// The kind's roster body half-extents at TILE scale, used as the reference size for the margin.
Vec half_of(CharacterKind kind) {
  const auto body = zorv_core::roster::body(kind, TILE);
  return Vec{body.half_w, body.half_h};
}

}  // namespace

// An index from the app that lies past the fighter list yields no focus.
std::optional<Vec> Game::spectator_focus() const {
  const auto focus = app.spectator_focus();
  if (!focus || *focus >= fighters.size()) return std::nullopt;
  return fighters[*focus].mover.pos;
}

// Only the largest excess counts: for each active fighter, the horizontal speed beyond its kind's
// run speed, floored at zero. The result is exp(−excess/600), which is 1 when nobody outruns their
// kind and about 0.37 at 600 px/s over.
float Game::speed_zoom_out() const {
  float excess = 0.0f;
  for (const std::size_t i : active()) {
    const Fighter& f = fighters[i];
    const float run = zorv_core::roster::body(f.kind, TILE).stats.run;
    excess = scalars::max(excess, scalars::max(std::fabs(f.mover.vel.x) - run, 0.0f));
  }
  return std::exp(-excess / EXCESS_SCALE);
}

// Each active fighter proposes a floor of 0.6 + speed × body, and the highest proposal above
// MIN_FLOOR wins. body is how far 90 pixels over the fighter's full height lies above 0.6, capped
// by MAX_ZOOM. speed is the excess speed as a share of the run-to-top range, clamped to 0.6..1.
// For half_h 30, a is 1.5; with MAX_ZOOM at least 1.5, even a standing fighter proposes 0.6 +
// 0.6×0.9 = 1.14.
float Game::run_zoom_floor() const {
  float floor = camera::MIN_FLOOR;
  for (const std::size_t i : active()) {
    const Fighter& f = fighters[i];
    const auto stats = zorv_core::roster::body(f.kind, TILE).stats;
    const float a = 90.0f / (2.0f * f.mover.half_h);
    const float b = (std::fabs(f.mover.vel.x) - stats.run) / (stats.top - stats.run);
    const float speed = scalars::min(scalars::max(b, 0.6f), 1.0f);
    const float body = scalars::min(scalars::max(a, 0.6f), camera::MAX_ZOOM) - 0.6f;
    floor = scalars::max(floor, speed * body + 0.6f);
  }
  return floor;
}

CameraTarget Game::camera_target() const {
  const Active alive_set = active();
  const std::size_t n = alive_set.size();

  // The spread of the alive fighters.
  Vec lo{0.0f, 0.0f};
  Vec hi{0.0f, 0.0f};
  Vec velocity_sum{0.0f, 0.0f};
  std::size_t leftmost = 0;
  std::size_t rightmost = 0;
  bool first = true;
  for (const std::size_t i : alive_set) {
    const Vec p = fighters[i].mover.pos;
    if (first) {
      lo = hi = p;
      leftmost = rightmost = i;
      first = false;
    } else {
      lo = Vec{scalars::min(lo.x, p.x), scalars::min(lo.y, p.y)};
      hi = Vec{scalars::max(hi.x, p.x), scalars::max(hi.y, p.y)};
      if (p.x < fighters[leftmost].mover.pos.x) leftmost = i;
      // On equal x the later index becomes rightmost, while leftmost keeps the earlier one.
      if (p.x >= fighters[rightmost].mover.pos.x) rightmost = i;
    }
    velocity_sum = velocity_sum + fighters[i].mover.vel;
  }
  const Vec size = hi - lo;
  // Adds 30% of how fast the rightmost fighter pulls away from the leftmost, so the frame widens
  // as they separate; fighters closing in add nothing.
  const float spread =
      n == 0 ? 0.0f
             : scalars::max(fighters[rightmost].mover.vel.x - fighters[leftmost].mover.vel.x, 0.0f) * 0.3f;
  // The lead is half the mean velocity, clamped to ±900 horizontally and ±70 vertically. With no
  // alive fighters it is zero.
  Vec lead = n == 0 ? Vec{0.0f, 0.0f} : clamp_lead(Vec{velocity_sum.x / static_cast<float>(n), velocity_sum.y / static_cast<float>(n)} * 0.5f);

  // A followed fighter, or the middle of them all.
  const auto focus = spectator_focus();
  const Vec base = focus ? *focus : (lo + hi) * 0.5f;
  // f zeroes the box and spread terms when one fighter is followed, so the zoom then frames only
  // the margin and the lead.
  const float f = focus ? 0.0f : 1.0f;

  // Room for the two largest bodies beyond two of Dusko's.
  const Vec reference = half_of(CharacterKind::Dusko);
  Vec big1{0.0f, 0.0f};
  Vec big2{0.0f, 0.0f};
  bool have1 = false;
  bool have2 = false;
  // Keeps the two bodies with the largest half_w + half_h. Their excess over twice the reference
  // body widens the margin: two bodies each 10 wider than the reference add 20. With a single
  // fighter, big2 stays zero.
  for (const std::size_t i : alive_set) {
    const Vec h{fighters[i].mover.half_w, fighters[i].mover.half_h};
    if (!have1 || h.x + h.y > big1.x + big1.y) {
      if (have1) {
        big2 = big1;
        have2 = true;
      }
      big1 = h;
      have1 = true;
    } else if (!have2 || h.x + h.y > big2.x + big2.y) {
      big2 = h;
      have2 = true;
    }
  }
  const Vec margin{scalars::max(big1.x + big2.x - 2.0f * reference.x, 0.0f) + MARGIN.x,
                   scalars::max(big1.y + big2.y - 2.0f * reference.y, 0.0f) + MARGIN.y};

  const float s = speed_zoom_out();
  const float floor = run_zoom_floor();

  // Takes the tighter of the horizontal and vertical fits, divided by up to 1.8 as the speed
  // factor s falls toward 0; s 0.5 divides by 1.4. The result is then held between the run floor
  // and MAX_ZOOM.
  float zoom = scalars::min(
                   camera::SCREEN_W / ((spread + size.x) * f + margin.x + 2.0f * std::fabs(lead.x)),
                   camera::FRAME_H / (size.y * f + margin.y + 2.0f * std::fabs(lead.y))) /
               (1.0f + 0.8f * (1.0f - s));
  zoom = scalars::min(scalars::max(zoom, floor), camera::MAX_ZOOM);

  // The aim: fighter 0 when even the floor cannot show everybody.
  Vec aim = base;
  // fit is the zoom that would just show the box plus margin. When the floor is tighter than fit,
  // not everybody fits, so the camera follows fighter 0 with its own lead, limited to 45% of the
  // half-screen in world units.
  const float fit = scalars::min(camera::SCREEN_W / (size.x + margin.x), camera::FRAME_H / (size.y + margin.y));
  if (!focus && floor > fit && !fighters.empty()) {
    aim = fighters[0].mover.pos;
    lead = clamp_lead(fighters[0].mover.vel * 0.5f);
    const float reach = 0.45f * (camera::SCREEN_W / 2.0f) / zoom;
    lead.x = scalars::clamp(lead.x, -reach, reach);
  } else {
    // Otherwise the lead is held to the width spare after the box and margin, and no spare width
    // means no lead.
    const float room = scalars::max((camera::SCREEN_W / zoom - size.x * f - margin.x) * 0.5f, 0.0f);
    lead.x = scalars::clamp(lead.x, -room, room);
  }

  // The phases that close in.
  float factor = 1.0f;
  if (super_cut) {
    factor = 1.25f;
  } else if (app.phase == Phase::Rush) {
    factor = 1.2f;
  } else if (app.phase == Phase::Knockout) {
    factor = 1.3f;
    const std::size_t l = loser();
    if (l < fighters.size()) aim = fighters[l].mover.pos;
  } else {
    aim = aim + lead;
  }
  // Close-up phases scale the zoom by their factor but cap the result at CLOSE_UP_ZOOM, unless the
  // zoom was already higher, in which case it is kept. Factor 1 leaves the zoom unchanged.
  zoom = scalars::min(factor * zoom, scalars::max(zoom, camera::CLOSE_UP_ZOOM));

  const float x = camera::clamp_axis(aim.x, (camera::SCREEN_W / 2.0f) / zoom, level.size.x, 0.0f);
  // AIM_RAISE is in screen pixels, so it is divided by zoom to get world units. Vertically the
  // centre may sit up to BELOW_BOTTOM past the level's lower edge.
  const float y = camera::clamp_axis(aim.y - AIM_RAISE / zoom, (camera::SCREEN_H / 2.0f) / zoom, level.size.y,
                                     BELOW_BOTTOM);
  return CameraTarget{Vec{x, y}, zoom};
}

void Game::snap_camera() {
  if (fighters.empty()) return;
  const CameraTarget t = camera_target();
  camera = t.centre;
  zoom = t.zoom;
  // Clearing the velocities makes the next update_camera start its springs from rest at the
  // target.
  camera_velocity = Vec{0.0f, 0.0f};
  zoom_velocity = 0.0f;
  keep_lead_in_view();
}

void Game::update_camera(float dt) {
  if (fighters.empty()) return;
  const CameraTarget t = camera_target();
  camera::spring(camera.x, camera_velocity.x, t.centre.x, camera::CENTRE_RATE, dt);
  camera::spring(camera.y, camera_velocity.y, t.centre.y, camera::CENTRE_RATE, dt);
  // A target zoom above the current one closes in at ZOOM_IN_RATE; anything else pulls out at
  // ZOOM_OUT_RATE.
  const float rate = t.zoom > zoom ? camera::ZOOM_IN_RATE : camera::ZOOM_OUT_RATE;
  camera::spring(zoom, zoom_velocity, t.zoom, rate, dt);
  keep_lead_in_view();
}

// Picks the lead in this order: an in-range spectator focus, then the first alive fighter with hp
// above 0 on a seat, then any alive one with hp above 0, then the first alive one, and finally
// index 0.
std::optional<std::size_t> Game::camera_lead() const {
  if (fighters.empty()) return std::nullopt;
  const auto focus = app.spectator_focus();
  if (focus && *focus < fighters.size()) return *focus;
  const auto first = [&](auto&& wanted) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      if (alive(i) && wanted(i)) return i;
    }
    return std::nullopt;
  };
  const auto standing = [&](std::size_t i) { return fighters[i].hp > 0.0f; };
  if (const auto player = first([&](std::size_t i) { return standing(i) && !control(i).computer; })) return player;
  if (const auto any = first(standing)) return any;
  return first([](std::size_t) { return true; }).value_or(0);
}

void Game::keep_lead_in_view() {
  const auto lead = camera_lead();
  if (!lead) return;
  // Passing ±infinity through clamp_axis yields the lowest and highest centres the level allows,
  // so keep_in_view's shift stays within the same bounds as the target.
  constexpr float far = std::numeric_limits<float>::infinity();
  const Vec half_view{camera::SCREEN_W / 2.0f / zoom, camera::SCREEN_H / 2.0f / zoom};
  const Vec lower{camera::clamp_axis(-far, half_view.x, level.size.x, 0.0f),
                  camera::clamp_axis(-far, half_view.y, level.size.y, BELOW_BOTTOM)};
  const Vec upper{camera::clamp_axis(far, half_view.x, level.size.x, 0.0f),
                  camera::clamp_axis(far, half_view.y, level.size.y, BELOW_BOTTOM)};
  const auto& body = fighters[*lead].mover;
  camera = zorv_core::math::keep_in_view(camera, half_view, body.pos, Vec{body.half_w, body.half_h}, lower, upper);
}

}  // namespace zorv_vector::game
