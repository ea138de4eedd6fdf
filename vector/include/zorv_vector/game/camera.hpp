#pragma once

// The match camera's pieces: keeping a view inside the level and the
// critically damped spring that follows a target.
namespace zorv_vector::game::camera {

// The virtual screen the camera fills, in screen pixels.
inline constexpr float SCREEN_W = 1280.0f;
inline constexpr float SCREEN_H = 720.0f;
// The part of the screen height the fighters are framed in.
inline constexpr float FRAME_H = 518.4f;

// The zoom's bounds: the fighters' framing never zooms in beyond MAX_ZOOM,
// a phase's close-up never beyond CLOSE_UP_ZOOM.
inline constexpr float MAX_ZOOM = 1.9f;
inline constexpr float CLOSE_UP_ZOOM = 2.4f;
inline constexpr float MIN_FLOOR = 0.6f;

// Spring rates per second: the centre's, and the zoom's when it zooms in
// (slow) and out (fast).
inline constexpr float CENTRE_RATE = 1.0f / 0.11f;
inline constexpr float ZOOM_IN_RATE = 4.4444444f;
inline constexpr float ZOOM_OUT_RATE = 8.0f;

// A view centre on one axis kept inside [0, extent + extra]: clamped to
// [half view, extent - half view + extra], or the middle of those two
// bounds when the view is wider than the room.
float clamp_axis(float centre, float half_view, float extent, float extra);

// One step of a critically damped spring of rate omega pulling value
// towards target.
void spring(float& value, float& velocity, float target, float omega, float dt);

}  // namespace zorv_vector::game::camera
