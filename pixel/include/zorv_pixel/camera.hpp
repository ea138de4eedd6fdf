#pragma once

#include <cstdint>
#include <span>

#include "planar/vector.hpp"

// The match camera of the pixel style. Every step it works out a target
// (centre and zoom) that frames the fighters with room for their motion,
// reacts to the match mode (super cut, rush, knockout) and keeps the view
// inside the level; it eases towards that target with a critically damped
// spring. At zoom 1 the view is 20 x 11 world units.
namespace zorv_pixel::camera {

using Vec = planar::Vector<float>;

inline constexpr float VIEW_WIDTH = 20.0f;
inline constexpr float VIEW_HEIGHT = 11.0f;

// One followed fighter.
struct Subject {
  Vec position;   // the fighter's centre
  Vec velocity;
  Vec half_size;  // half width, half height
  float run_speed = 0.0f;
  float top_speed = 0.0f;
};

enum class Mode : std::uint8_t { Fighting = 0, SuperCut = 1, Rush = 2, Knockout = 3 };

// What the camera frames in one step.
struct CameraScene {
  Subject lead;
  std::span<const Subject> subjects;
  Vec level_size;  // columns, rows
  Mode mode = Mode::Fighting;
  Vec knockout_point;
  bool has_focus = false;
  Vec focus_point;
  Vec focus_half_size;  // the followed fighter's half width and half height
};

struct Target {
  Vec position;
  float zoom = 1.0f;
  friend bool operator==(const Target&, const Target&) = default;
};

Target target(const CameraScene& scene);

// The least zoom that the subjects' size and speed ask for: per subject the
// zoom at which it is 24 interface pixels tall, weighted by how far its
// speed has gone from its run speed towards its top speed; at least 0.5.
float run_zoom_floor(std::span<const Subject> subjects);

// The value kept in [half_view, extent - half_view + extra], or the middle
// of that range when the view is wider than it.
float clamp_axis(float value, float half_view, float extent, float extra);

struct Camera {
  Vec position;  // the view centre, world units
  Vec velocity;
  float zoom = 1.0f;  // 1 shows 20 x 11 units, larger values show less
  float zoom_velocity = 0.0f;

  // One eased step of dt seconds towards the scene's target, then
  // `keep_in_view`.
  void step(const CameraScene& scene, float dt);
  // At the target at once, both velocities zero, then `keep_in_view`.
  void snap(const CameraScene& scene);
  static Camera snapped(const CameraScene& scene);
  // The spring trails a fast target (a fall from a platform) by several
  // units: when the kept fighter's body (the followed one in watch mode,
  // else the lead) is not wholly inside the view, the view moves just far
  // enough to show it, never past the level's limits. Zoom and velocities
  // stay.
  void keep_in_view(const CameraScene& scene);

  // (20 / zoom, 11 / zoom).
  Vec view_size() const;
  Vec top_left() const;

  friend bool operator==(const Camera&, const Camera&) = default;
};

}  // namespace zorv_pixel::camera
