#pragma once
// The game in a browser tab (the Emscripten build; the desktop build has no such entry): the
// window is the page's canvas, sized to the page and the device pixel ratio, with a WebGL 2
// context, and the engine loop runs at the browser's animation frames, in the fixed game frames
// of FrameClock (the desktop's race, frame for frame). A hidden tab pauses the game and saves
// the preferences; a paused game draws nothing. A run with a length (the seconds option) stops
// after exactly that many game frames and reports its state hash. The 3D scene's resolution
// follows the pace of the frames shown (SceneScaleGovernor), whatever the pixel ratio; the UI
// stays at the canvas's full resolution. The scene is built by the caller first.
#include <string>

#include "engine/shell/RenderApp.h"

namespace engine {

/// Entry of the browser build.
class BrowserApp {
public:
    /// Opens the canvas and hands the loop to the browser; returns at once (0) while the page
    /// keeps running frames, or 1 when no WebGL 2 context could be had.
    static int Run(const RunWindowOptions& options);
    /// Frame statistics as one JSON object: "frames" (display frames that ran the game),
    /// "game_frames" (fixed game frames run), "dropped_frames" (game frames a slow display
    /// could not run: game time lost), "scene_scale" (the 3D scene's resolution as a fraction
    /// of the canvas's, held to the frame budget), and "frame_ms" with the
    /// median and 99th percentile of the time the engine spent on a frame (update and draw
    /// calls, milliseconds of the page's clock) and "interval_ms" with those of the time from
    /// one frame to the next, over the frames since the last reset (at most the last 4096).
    static std::string FrameStats();
    /// Starts the frame-time samples afresh.
    static void ResetFrameStats();
    /// Called after every display frame that ran game frames (the page's own bookkeeping).
    static void SetFrameHook(void (*hook)());
};

}  // namespace engine
