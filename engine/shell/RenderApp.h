#pragma once
// The ways the executable shows the game: a window with the engine loop, an off-screen
// screenshot, or a null renderer for headless runs. The scene is built by the caller first.
// This is the desktop platform's loop (SDL window, GL ES context); the renderer it drives knows
// nothing of windows.
#include <cstdint>
#include <string>

namespace engine {

/// How RunWindow runs.
struct RunWindowOptions {
    int width = 540;  ///< window size in screen points
    int height = 960;
    bool fullscreen = false;
    double seconds = 0.0;  ///< game seconds to run; 0 runs until the window is closed
};

/// What a window run did (for the loop's tests and the player's frame counter).
struct RunWindowReport {
    int status = 0;            ///< the process exit code
    uint64_t frames = 0;       ///< game frames run
    uint64_t framesDrawn = 0;  ///< of those, the ones drawn and presented
    double wallSeconds = 0.0;  ///< real time the loop ran
};

/// Entry points of the display modes.
class RenderApp {
public:
    /// Opens the window and runs frames until the window closes, the game quits or seconds have
    /// passed. Frames are paced to the display's refresh rate or Time::TargetFrameRate (60 when
    /// unset), whichever is lower, and the loop sleeps between them. The game advances in the
    /// fixed frames of FrameClock (one per display frame at 60 Hz, more when a display frame
    /// comes late), so a window plays the race a headless run plays. A frame that would draw
    /// the picture already shown (a paused game) is not drawn, and while the window is hidden
    /// or minimised the loop waits for events instead of running frames. Returns the process
    /// exit code (1 when no window or GL ES 3 context could be had).
    static int RunWindow(const RunWindowOptions& options, RunWindowReport* report = nullptr);
    /// Runs seconds of game time in 1/60 s frames with no display, draws one width × height
    /// frame off-screen and writes it to path as a PNG. False (with a logged reason) on failure.
    static bool Screenshot(const std::string& path, int width, int height, double seconds);
    /// Installs the null backend: frames are gathered but no GL is touched (--headless).
    static void UseNullRenderer();
};

}  // namespace engine
