#pragma once
// The ways the executable shows the game: a window with the engine loop, an off-screen
// screenshot, or a null renderer for headless runs. The scene is built by the caller first.
#include <string>

namespace engine {

/// How RunWindow runs.
struct RunWindowOptions {
    int width = 540;  ///< window size in screen points
    int height = 960;
    bool fullscreen = false;
    double seconds = 0.0;  ///< game seconds to run; 0 runs until the window is closed
};

/// Entry points of the display modes.
class RenderApp {
public:
    /// Opens the window and runs frames (real time, limited by Time::TargetFrameRate and the
    /// display's refresh) until the window closes, the game quits or seconds have passed.
    /// Returns the process exit code (1 when no window or GL ES 3 context could be had).
    static int RunWindow(const RunWindowOptions& options);
    /// Runs seconds of game time in 1/60 s frames with no display, draws one width × height
    /// frame off-screen and writes it to path as a PNG. False (with a logged reason) on failure.
    static bool Screenshot(const std::string& path, int width, int height, double seconds);
    /// Installs the null backend: frames are gathered but no GL is touched (--headless).
    static void UseNullRenderer();
};

}  // namespace engine
