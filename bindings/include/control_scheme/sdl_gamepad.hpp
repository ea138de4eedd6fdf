#pragma once

#include "control_scheme/gamepad.hpp"

// The gamepad layer over SDL's game controller API. SDL reads extra
// controller mappings from SDL_GAMECONTROLLERCONFIG itself.
//
// A polling thread refreshes SDL's controllers every 8 ms and sends what
// changed (pads coming and going, buttons, axes) to the owner, which takes
// the changes in with next_event; all queries answer from the state those
// changes built, so the owner's thread never calls into SDL after the start.
// A force-feedback thread drives the rumble motors in ticks of 50 ms.
//
// While the layer runs, SDL's own joystick and controller events are turned
// off: the layer is the one reader of the pads.
namespace control_scheme::sdl_gamepad {

// Initialises SDL's game controller subsystem and starts both threads; the
// error carries SDL's text when the subsystem cannot start.
gamepad::StartResult start();

}  // namespace control_scheme::sdl_gamepad
