#pragma once
// The rendering engine system: gathers the frame from the scene's cameras, mesh, line and
// particle renderers and the light, and has the backend draw it with the frame's UI lists.
//
// UI lists: whatever DrawList2DQueue holds when this system's after-frame pass runs (it runs
// late, order 900) is the frame's UI; lists submitted later, before Render, are drawn too.
// Frames that are not drawn (headless runs) drop their lists, so nothing piles up.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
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

    /// The frame as the scene stands now.
    RenderFrame BuildFrame() const;
    /// Frames drawn so far.
    uint64_t FramesDrawn() const { return m_framesDrawn; }

    void AfterLateUpdate(float frameSeconds) override;
    void Render() override;
    void Reset() override;

private:
    std::unique_ptr<RenderBackend> m_backend;
    std::vector<DrawList2D> m_lists;
    int m_width = 540;
    int m_height = 960;
    uint64_t m_framesDrawn = 0;
};

}  // namespace engine
