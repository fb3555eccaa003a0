#pragma once
// The game window: an SDL2 window with a GL ES 3.0 context, portrait 540 × 960 by default,
// resizable, high-DPI aware (pictures are drawn at the drawable's pixel size), with a
// fullscreen toggle (F11 or Alt+Enter). Its event pump feeds the engine's input queue: mouse
// and touch drive the pointer (the first finger down is button 0 / "Fire1"; mouse events that
// SDL makes up from touches are dropped so a tap counts once), keys go to the keyboard state.
#include <memory>
#include <string>

namespace engine {

/// How the window opens.
struct WindowOptions {
    std::string title = "Stiltstride";
    int width = 540;  ///< window size in screen points (pixels on a normal-DPI screen)
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

/// An open window with a current GL ES 3 context. Its sizes are the window's real ones: with no
/// window manager to honour a fullscreen request, SDL would report the display's size for a
/// window that stayed as it was, and the picture would be drawn for a screen it does not fill.
class Window {
public:
    /// Opens the window and makes its context current; null (with a logged reason) on failure.
    /// A driver asked for by name (SDL_VIDEODRIVER=offscreen, for tests) is used as it is.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    /// True when a window can be shown to a person: there is an X or Wayland display and SDL's
    /// video starts on a driver that shows one (not its off-screen or dummy driver). Otherwise
    /// false, with why set to a short reason.
    static bool DisplayAvailable(std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event; false once the player asked to close the window.
    bool PumpEvents();
    /// Sleeps until an event arrives or milliseconds pass (the event stays for PumpEvents).
    void WaitEvents(int milliseconds);
    /// Shows the picture drawn since the last call.
    void Present();
    /// Size of the drawable in pixels (larger than the window on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    /// Switches between a window and desktop fullscreen.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return m_fullscreen; }
    /// True while the window is minimised (the loop may then skip drawing).
    bool Minimized() const { return m_minimized; }
    /// True while the window can be seen: neither minimised nor hidden.
    bool Visible() const { return !m_minimized && !m_hidden; }
    /// True once since the window's picture was lost or resized (exposed, shown, restored, a
    /// new size): the next frame must be drawn even if nothing in it changed.
    bool TakeRedrawRequest();
    /// The display's refresh rate in frames per second (0 when it is not known).
    int RefreshRate() const;
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_fullscreen = false;
    bool m_minimized = false;
    bool m_hidden = false;
    bool m_redraw = true;
};

}  // namespace engine
