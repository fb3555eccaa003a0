#pragma once
// The rendering engine system: gathers the frame from the scene's cameras, mesh, line and
// particle renderers and the light, and has the backend draw it with the frame's UI lists.
//
// UI lists: whatever DrawList2DQueue holds when this system's after-frame pass runs (it runs
// late, order 900) is the frame's UI; lists submitted later, before Render, are drawn too.
// Frames that are not drawn (headless runs) drop their lists, so nothing piles up.
#include <memory>
#include <vector>

#include "engine/core/DebugLines.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// Draws the scene through a backend (none: nothing is drawn).
class RenderSystem final : public EngineSystem {
public:
    /// The registered system.
    static RenderSystem& Get();

    /// Sets the backend that draws frames (null: frames are not drawn).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* Backend() const { return m_backend.get(); }
    /// Size of the picture in pixels; also the screen size input and UI read.
    void SetTargetSize(int width, int height);
    int TargetWidth() const { return m_width; }
    int TargetHeight() const { return m_height; }

    /// The debug lines drawn over every frame: the systems that draw for debugging are given it
    /// (their SetDebugLineSink). A reset forgets the lines, not the systems' hold on it.
    DebugLineSink& DebugLines() { return m_debugLines; }

    /// The frame as the scene stands now.
    RenderFrame BuildFrame() const;
    /// Frames drawn so far.
    uint64_t FramesDrawn() const { return m_framesDrawn; }
    /// When on, a frame that would draw the very picture drawn last (same scene, lists and
    /// size) is skipped: the window's paused or idle screens then cost next to nothing. Off by
    /// default (screenshots and benchmarks draw every frame).
    void SetSkipUnchangedFrames(bool skip) { m_skipUnchanged = skip; }
    /// The next frame is drawn even if unchanged (the window lost its picture).
    void RequestRedraw() { m_redraw = true; }
    /// True when the last Render drew (false: skipped as unchanged, or there is no backend).
    bool LastFrameDrawn() const { return m_lastDrawn; }

    void AfterLateUpdate(float frameSeconds) override;
    void Render() override;
    void Reset() override;

private:
    std::unique_ptr<RenderBackend> m_backend;
    std::vector<DrawList2D> m_lists;
    DebugLineSink m_debugLines;
    int m_width = 540;
    int m_height = 960;
    uint64_t m_framesDrawn = 0;
    bool m_skipUnchanged = false;
    bool m_redraw = true;
    bool m_lastDrawn = false;
    FrameKey m_lastDrawnKey;  ///< what the picture on show was drawn from
};

}  // namespace engine
