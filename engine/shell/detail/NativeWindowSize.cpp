// Kept apart from the window's source: the X11 headers define macros (None, Bool, KeyCode...)
// that clash with the engine's names.
#include "engine/shell/detail/NativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define STILT_HAS_X11 1
#endif

namespace engine::detail {

bool NativeWindowSize(SDL_Window* window, int& width, int& height) {
#ifdef STILT_HAS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) || a.width <= 0 ||
        a.height <= 0)
        return false;
    width = a.width;
    height = a.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace engine::detail
