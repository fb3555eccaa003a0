#pragma once
// The size of a window as its windowing system knows it, for where SDL's own can be stale.
struct SDL_Window;

namespace engine::detail {

/// The window's real size in pixels from the windowing system (X11); false when there is no
/// such answer (another video driver, or the build has no X11), leaving width and height as
/// they were.
bool NativeWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace engine::detail
