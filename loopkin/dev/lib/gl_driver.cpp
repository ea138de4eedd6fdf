#include "loopkin_dev/gl_driver.hpp"

#include <SDL.h>

#include <cstdlib>

namespace loopkin_dev {

void pin_video_driver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Ctrl-C ends a test at once instead of becoming a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    static const bool pinned = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
}

bool video_is_up() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace loopkin_dev

// Mesa's drivers, and the D-Bus connection SDL opens on X11, free some of
// their state only when the process ends; the leak checker is told to ignore
// allocations made inside those libraries. Linked into every test program
// that pins the driver.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}
