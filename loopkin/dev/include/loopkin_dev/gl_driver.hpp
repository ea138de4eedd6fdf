#pragma once

// Developer support for tests that open real windows.
namespace loopkin_dev {

// Keeps the platform's video layer and OpenGL driver loaded until the process
// ends, so that the driver's own allocations stay reachable (an unloaded
// driver's memory would show up as leaks without a name). SDL's offscreen
// driver is the default; a run may ask for another one with SDL_VIDEODRIVER.
void pin_video_driver();

// Whether the platform's video layer is up in this process.
bool video_is_up();

}  // namespace loopkin_dev
