/*
 * Works out where a 2D view should centre and how far it should zoom to frame a lead subject and
 * the other subjects, then moves a camera there smoothly. `target` takes the subjects' bounding
 * box, fits a zoom to it, and adds look-ahead from velocity and extra room for large bodies and a
 * group that is pulling apart. It zooms out for fast runners, follows the lead alone when running
 * forces a zoom the group cannot fit, applies a mode factor and clamps to the level.
 * `Camera::step` eases position and zoom towards that target with critically damped springs;
 * `snap` jumps straight there. Both then call `keep_in_view` so the lead or focus stays visible
 * inside the level.
 */
#include "zorv_pixel/camera.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "scalars/math.hpp"
#include "zorv_core/math.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_pixel::camera {

namespace {

// 72 % of the view's height: the share the fighters may fill.
constexpr float FIT_HEIGHT = 7.92f;
// Bounds for the fitted zoom. The final zoom is min(factor × a, max(a, 2)); with a ≤ 1.5 and a
// factor ≤ 1.3 it stays at or below 1.95.
constexpr float MAX_ZOOM = 1.5f;
constexpr float MIN_ZOOM = 0.5f;
// The view aims this far (at zoom 1) above the framed centre.
constexpr float AIM_ABOVE = 1.54f;
// Velocity is scaled by LEAD_IN into a look-ahead, then capped per axis by LEAD_X and LEAD_Y.
constexpr float LEAD_IN = 0.5f;
constexpr float LEAD_X = 18.0f;
constexpr float LEAD_Y = 1.5f;
// The view may show this many rows below the level's last one.
constexpr float BELOW_LAST_ROW = 2.0f;

// Spring rates: 2 / settling time.
constexpr float POSITION_RATE = 9.090909f;
// Zooming in settles in about 0.45 and zooming out in 0.25, against 0.22 for position.
constexpr float ZOOM_IN_RATE = 4.4444447f;
constexpr float ZOOM_OUT_RATE = 8.0f;

struct Box {
  Vec lo;
  Vec hi;
};

// The lead is always in the box, so it has a size even with no subjects.
Box box_of(const CameraScene& scene) {
  Box b{scene.lead.position, scene.lead.position};
  for (const Subject& s : scene.subjects) {
    b.lo = Vec{scalars::min(b.lo.x, s.position.x), scalars::min(b.lo.y, s.position.y)};
    b.hi = Vec{scalars::max(b.hi.x, s.position.x), scalars::max(b.hi.y, s.position.y)};
  }
  return b;
}

// How fast the group pulls apart horizontally.
float spread_of(std::span<const Subject> subjects) {
  // On ties, left keeps the first subject at the smallest x and right takes the last at the
  // largest. Only moving apart counts: right 10, left −5 gives 0.3 × 15 = 4.5.
  if (subjects.empty()) return 0.0f;
  const Subject* left = &subjects.front();
  const Subject* right = &subjects.front();
  for (const Subject& s : subjects) {
    if (s.position.x < left->position.x) left = &s;
    if (s.position.x >= right->position.x) right = &s;
  }
  return 0.3f * scalars::max(0.0f, right->velocity.x - left->velocity.x);
}

// Room around the group: more for bodies larger than two of the smallest
// kind.
Vec margin_of(std::span<const Subject> subjects) {
  const Subject* first = nullptr;
  const Subject* second = nullptr;
  // The two bulkiest bodies, by half width plus half height, set the margin.
  const auto bulk = [](const Subject* s) { return s->half_size.x + s->half_size.y; };
  for (const Subject& s : subjects) {
    if (!first || bulk(&s) > bulk(first)) {
      second = first;
      first = &s;
    } else if (!second || bulk(&s) > bulk(second)) {
      second = &s;
    }
  }
  Vec b;
  if (first) b = first->half_size;
  if (second) b = b + second->half_size;
  const auto base = zorv_core::roster::body(zorv_core::roster::CharacterKind::Dusko, 1.0f);
  // Each axis adds only the amount by which the pair exceeds two base bodies at scale 1, plus a
  // fixed 4 by 3; two base-size subjects give (4, 3).
  return Vec{scalars::max(b.x - 2.0f * base.half_w, 0.0f) + 4.0f, scalars::max(b.y - 2.0f * base.half_h, 0.0f) + 3.0f};
}

Vec lead_in_of(std::span<const Subject> subjects) {
  if (subjects.empty()) return Vec{};
  Vec sum;
  for (const Subject& s : subjects) sum = sum + s.velocity;
  const Vec mean = sum * (1.0f / static_cast<float>(subjects.size()));
  // Example: a mean x velocity of 40 gives 20, which is capped to 18.
  return Vec{scalars::clamp(mean.x * LEAD_IN, -LEAD_X, LEAD_X), scalars::clamp(mean.y * LEAD_IN, -LEAD_Y, LEAD_Y)};
}

// Fast runners zoom the view out.
float speed_relief(std::span<const Subject> subjects) {
  float e = 0.0f;
  // e is the largest amount by which any subject beats its run speed, and 0 if none does. The
  // factor then rises from 1 towards 1.8; e = 12.5 gives about 1.51.
  for (const Subject& s : subjects) e = scalars::max(e, std::fabs(s.velocity.x) - s.run_speed);
  return (1.0f - std::exp(-e / 12.5f)) * 0.8f + 1.0f;
}

float mode_factor(Mode mode) {
  switch (mode) {
    case Mode::SuperCut: return 1.25f;
    case Mode::Rush: return 1.2f;
    case Mode::Knockout: return 1.3f;
    default: return 1.0f;
  }
}

// One critically damped spring step of a value towards its target.
void ease(float& current, float& velocity, float target, float omega, float dt) {
  const float x = omega * dt;
  // k approximates exp(−omega·dt) and stays within (0, 1] for non-negative steps.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = current - target;
  const float m = (velocity + omega * c) * dt;
  velocity = (velocity - omega * m) * k;
  current = target + (c + m) * k;
}

// The room `clamp_axis` leaves a view's centre: a single point, the
// middle, when the view is wider than the level.
std::pair<float, float> level_limits(float half_view, float extent, float extra) {
  // ±infinity drives clamp_axis to its lower and upper bounds. Example: half_view 10, extent 100,
  // extra 0 gives (10, 90).
  return {clamp_axis(-std::numeric_limits<float>::infinity(), half_view, extent, extra),
          clamp_axis(std::numeric_limits<float>::infinity(), half_view, extent, extra)};
}

}  // namespace

float run_zoom_floor(std::span<const Subject> subjects) {
  float floor = MIN_ZOOM;
  for (const Subject& s : subjects) {
    // The zoom at which the subject's height fills 24 units, clamped to the zoom range. It is
    // reached at top speed and blended linearly from MIN_ZOOM at run speed; half height 0.75
    // halfway between the two speeds gives 0.75.
    const float a = scalars::clamp(24.0f / (16.0f * 2.0f * s.half_size.y), MIN_ZOOM, MAX_ZOOM);
    const float t =
        scalars::clamp((std::fabs(s.velocity.x) - s.run_speed) / (s.top_speed - s.run_speed), 0.0f, 1.0f);
    floor = scalars::max(floor, (a - MIN_ZOOM) * t + MIN_ZOOM);
  }
  return floor;
}

float clamp_axis(float value, float half_view, float extent, float extra) {
  const float hi = extent - half_view + extra;
  // Example: extent 100 and half_view 60 give hi 40, so the centre is pinned to (60 + 40) / 2 =
  // 50.
  if (half_view >= hi) return (half_view + hi) / 2.0f;
  return scalars::clamp(value, half_view, hi);
}

Target target(const CameraScene& scene) {
  const std::span<const Subject> subjects = scene.subjects;
  const Box box = box_of(scene);
  const Vec size = box.hi - box.lo;
  Vec centre = scene.has_focus ? scene.focus_point : (box.lo + box.hi) * 0.5f;
  const float spread = spread_of(subjects);
  const Vec margin = margin_of(subjects);
  const Vec lead_in = lead_in_of(subjects);
  // With a focus point, g = 0 drops the group's size and spread from the fit.
  const float g = scene.has_focus ? 0.0f : 1.0f;

  // Takes the tighter of the width fit and the height fit, so the whole group plus lead-in and
  // margin fits on both axes.
  float fit = scalars::min(VIEW_WIDTH / (2.0f * std::fabs(lead_in.x) + g * (size.x + spread) + margin.x),
                           FIT_HEIGHT / (2.0f * std::fabs(lead_in.y) + g * size.y + margin.y));
  fit /= speed_relief(subjects);
  const float floor = run_zoom_floor(subjects);
  const float a = scalars::clamp(fit, floor, MAX_ZOOM);

  Vec offset;
  // The fit without look-ahead, spread or speed relief; if the runners' floor is above even this,
  // the group cannot be framed.
  const float bare_fit = scalars::min(VIEW_WIDTH / (size.x + margin.x), FIT_HEIGHT / (size.y + margin.y));
  if (!subjects.empty() && !scene.has_focus && floor > bare_fit) {
    // The group does not fit at the zoom the runners need: follow the lead.
    centre = scene.lead.position;
    // The lead-in is kept within 45 % of half the view's width in world units.
    const float reach = VIEW_WIDTH / 2.0f / a * 0.45f;
    offset.x = scalars::clamp(scalars::clamp(scene.lead.velocity.x * LEAD_IN, -LEAD_X, LEAD_X), -reach, reach);
    offset.y = scalars::clamp(scene.lead.velocity.y * LEAD_IN, -LEAD_Y, LEAD_Y);
  } else {
    // The room left on each side after the group and margin; the look-ahead is limited to it so
    // the group stays on screen.
    const float free = scalars::max((VIEW_WIDTH / a - g * size.x - margin.x) * 0.5f, 0.0f);
    offset = Vec{scalars::clamp(lead_in.x, -free, free), lead_in.y};
  }

  // The offset moves the view only in Fighting; Knockout replaces the centre outright.
  if (scene.mode == Mode::Fighting) centre = centre + offset;
  if (scene.mode == Mode::Knockout) centre = scene.knockout_point;
  const float zoom = scalars::min(mode_factor(scene.mode) * a, scalars::max(a, 2.0f));

  const float x = clamp_axis(centre.x, VIEW_WIDTH / 2.0f / zoom, scene.level_size.x, 0.0f);
  // The aim-above shift shrinks as zoom grows. Vertically the view may extend BELOW_LAST_ROW past
  // the level.
  const float y =
      clamp_axis(centre.y - AIM_ABOVE / zoom, VIEW_HEIGHT / 2.0f / zoom, scene.level_size.y, BELOW_LAST_ROW);
  return Target{Vec{x, y}, zoom};
}

// Clamping comes after easing, so the spring's velocity is not reset by it.
void Camera::step(const CameraScene& scene, float dt) {
  const Target t = target(scene);
  ease(position.x, velocity.x, t.position.x, POSITION_RATE, dt);
  ease(position.y, velocity.y, t.position.y, POSITION_RATE, dt);
  // The spring rate is chosen by direction: the slower one when zooming in.
  ease(zoom, zoom_velocity, t.zoom, t.zoom > zoom ? ZOOM_IN_RATE : ZOOM_OUT_RATE, dt);
  keep_in_view(scene);
}

// Zeroes both velocities so a later step starts from rest.
void Camera::snap(const CameraScene& scene) {
  const Target t = target(scene);
  position = t.position;
  zoom = t.zoom;
  velocity = Vec{};
  zoom_velocity = 0.0f;
  keep_in_view(scene);
}

// Uses the current zoom, not the target's, for the level limits.
void Camera::keep_in_view(const CameraScene& scene) {
  const Vec centre = scene.has_focus ? scene.focus_point : scene.lead.position;
  const Vec half = scene.has_focus ? scene.focus_half_size : scene.lead.half_size;
  const Vec half_view = view_size() * 0.5f;
  const auto [left, right] = level_limits(half_view.x, scene.level_size.x, 0.0f);
  const auto [top, bottom] = level_limits(half_view.y, scene.level_size.y, BELOW_LAST_ROW);
  position = zorv_core::math::keep_in_view(position, half_view, centre, half, Vec{left, top}, Vec{right, bottom});
}

Camera Camera::snapped(const CameraScene& scene) {
  Camera c;
  c.snap(scene);
  return c;
}

Vec Camera::view_size() const { return Vec{VIEW_WIDTH / zoom, VIEW_HEIGHT / zoom}; }

// The centre minus half the view size at the current zoom.
Vec Camera::top_left() const { return position - view_size() * 0.5f; }

}  // namespace zorv_pixel::camera
