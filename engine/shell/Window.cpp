/*
 * Owns SDL's video subsystem, one window and its GL ES context, and turns SDL events into engine
 * input. Open starts video, sets the GL attributes, creates the window and then the context, an
 * order SDL needs; the destructor undoes it in reverse. After that the frame loop calls
 * PumpEvents, which hands pointer, touch and key events to the InputRouter and pauses or resumes
 * the Engine. Mouse and touch positions depend on the sizes held by the router, so size changes
 * handled here go through UpdateSizes. GL objects must be released before the Window is destroyed,
 * because its context goes with it.
 */
#include "engine/shell/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/shell/InputRouter.h"
#include "engine/shell/detail/NativeWindowSize.h"

namespace engine {
namespace {

// Maps by keycode, so a key counts by the letter the layout gives it and not by its place on the
// keyboard. Unlisted keys, the keypad's Enter among them, become None.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_f:
            return KeyCode::F;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the engine gets left 0, right 1, middle
// 2, so subtracting one would swap the last two. Side buttons give -1, which PumpEvents drops.
int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// A variable set to an empty string counts as unset. Builds outside Linux compile no call to this,
// hence the attribute.
[[maybe_unused]] bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's drivers that open a window nobody can see.
bool InvisibleDriver(const char* driver) {
    const std::string d = driver ? driver : "";
    return d == "offscreen" || d == "dummy";
}

// Starts SDL's video on the display the environment names. Without a Wayland display SDL is
// kept to X11: probing for Wayland with no compositor only prints the client library's
// complaints, and a failed X11 start must not fall through to a window nobody sees.
int InitVideo() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // SDL reads this hint while starting video, so it has to be set before the call below.
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    // SDL counts subsystem starts, so a successful call (0) must be matched by one
    // SDL_QuitSubSystem with the same flags.
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

// Probes by really starting video and stopping it again; no window is created, and Open starts
// video anew.
bool Window::DisplayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        why = "no X or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
#endif
    // The error text is read at once, before another SDL call can replace it.
    if (InitVideo() != 0) {
        why = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    // A driver asked for by name is what the person wants (tests run windows off-screen); one
    // SDL fell back to is not.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=offscreen and that driver running, the names match and this is false;
    // with nothing asked for and "dummy" running, it is true.
    const bool invisible =
        InvisibleDriver(driver) && !(asked && driver && asked == std::string(driver));
    // The driver cannot be null here, since a null name does not count as invisible. The text is
    // built before video stops because the name belongs to SDL.
    if (invisible)
        why = std::string("only SDL's ") + driver + " video driver started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return !invisible;
}

// Keeps SDL's types out of the header. Both pointers are owning and are released by hand in
// ~Window.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    InputRouter router;

    // The window's size in screen points and its drawable's in pixels, as they really are.
    void Sizes(int& ww, int& wh, int& dw, int& dh) const {
        ww = wh = dw = dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // X11 has no high-DPI scaling in SDL 2 (points are pixels), and the server knows the size.
        int w = 0, h = 0;
        // If SDL reports 1920 × 1080 for a window the X server still holds at 540 × 960, all four
        // values become 540 and 960. On failure SDL's own figures stand, such as 540 points and
        // 1080 pixels across on a display scaled by two.
        if (detail::NativeWindowSize(window, w, h)) {
            ww = dw = w;
            wh = dh = h;
        }
    }

    void UpdateSizes() {
        int ww, wh, dw, dh;
        Sizes(ww, wh, dw, dh);
        router.SetSizes(ww, wh, dw, dh);
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Touches may still produce mouse events, which PumpEvents filters out by their device id; the
    // mouse must not produce touches, or a click would reach the router both ways.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (InitVideo() != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError(), "Window");
        return nullptr;
    }
    // These attributes are read when the window and context are created, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Window> w(new Window());
    w->m_impl = std::make_unique<Impl>();
    w->m_impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(16, options.width), std::max(16, options.height), flags);
    if (!w->m_impl->window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError(), "Window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->m_impl->context = SDL_GL_CreateContext(w->m_impl->window);
    if (!w->m_impl->context) {
        Log::Error(std::string("no GL ES 3.0 context for the window: ") + SDL_GetError(), "Window");
        return nullptr;  // the destructor closes the window
    }
    // The swap interval belongs to the current context, so this comes before the calls below.
    SDL_GL_MakeCurrent(w->m_impl->window, w->m_impl->context);
    // Interval -1 is adaptive sync: a late frame is shown at once instead of waiting for the next
    // refresh. Where the driver refuses it, plain sync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    w->m_fullscreen = options.fullscreen;
    w->m_impl->UpdateSizes();
    return w;
}

Window::~Window() {
    if (!m_impl)
        return;
    // The context goes before its window, and video stops last. The null check covers an Open that
    // failed to get a context.
    if (m_impl->context)
        SDL_GL_DeleteContext(m_impl->context);
    if (m_impl->window)
        SDL_DestroyWindow(m_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
    Impl& d = *m_impl;
    bool open = true;
    SDL_Event e;
    // A quit request does not end the loop; the rest of the queue is still handled before false is
    // returned.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    d.UpdateSizes();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    d.router.Focus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    d.router.Focus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    m_minimized = true;
                    Engine::Get().SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // SDL also sends RESTORED when a maximised window returns to normal size, so
                    // only a pause that came from minimising is lifted.
                    if (m_minimized)
                        Engine::Get().SetPaused(false);
                    m_minimized = false;
                    d.UpdateSizes();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Engine::Get().SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Engine::Get().SetPaused(false);
                break;
            case SDL_MOUSEMOTION:
                // Mouse reports SDL makes up from touches would count a tap twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    d.router.MouseMove(static_cast<float>(e.motion.x),
                                       static_cast<float>(e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && MapButton(e.button.button) >= 0) {
                    d.router.MouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                         static_cast<float>(e.button.x),
                                         static_cast<float>(e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // SDL gives finger positions as fractions of the window, unlike the mouse's
                // points: on a window 540 points wide, a finger at x 0.5 is where the mouse
                // reports 270.
                d.router.Finger(static_cast<int64_t>(e.tfinger.fingerId),
                                e.type == SDL_FINGERDOWN     ? FingerPhase::Down
                                : e.type == SDL_FINGERMOTION ? FingerPhase::Move
                                                             : FingerPhase::Up,
                                e.tfinger.x, e.tfinger.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Repeats are ignored, so holding F11 switches once instead of flickering between
                // modes.
                if (down && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    SetFullscreen(!m_fullscreen);
                }
                // The router sees one press and one release per key, however long it is held. The
                // fullscreen shortcuts are passed on too, so the game also receives F11 or Return.
                if (!e.key.repeat)
                    d.router.Key(MapKey(e.key.keysym.sym), down);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void Window::WaitEvents(int milliseconds) {
    // At least 1 ms, because SDL takes 0 as a poll that returns at once, which would make a
    // waiting loop spin.
    SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
}

bool Window::TakeRedrawRequest() {
    // The flag starts true, so the first call asks for a draw. Reading clears it, so the caller
    // must act on the answer.
    const bool r = m_redraw;
    m_redraw = false;
    return r;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    // Looked up on each call, so the rate follows a window dragged to another monitor.
    const int display = SDL_GetWindowDisplayIndex(m_impl->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        return mode.refresh_rate;
    return 0;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_impl->window);
}

void Window::DrawableSize(int& width, int& height) const {
    int ww, wh;
    m_impl->Sizes(ww, wh, width, height);
}

void Window::SetFullscreen(bool fullscreen) {
    // SDL returns 0 on success. The flag changes only then, so after a failure the next toggle
    // tries the same switch again.
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
        0) {
        m_fullscreen = fullscreen;
        m_impl->UpdateSizes();
        // Unchanged frames may be skipped, so a paused game would otherwise not be redrawn at the
        // new size.
        m_redraw = true;
    } else {
        Log::Warning(std::string("fullscreen switch failed: ") + SDL_GetError(), "Window");
    }
}

std::string Window::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when video is not running, and a std::string must not be built from null.
    return d ? d : "";
}

}  // namespace engine
