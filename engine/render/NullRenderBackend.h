#pragma once
// The backend of --headless runs: no GL is touched and nothing is drawn.
#include "engine/render/RenderBackend.h"

namespace engine {

/// Draws nothing; counts frames so headless runs can tell the loop ran.
class NullRenderBackend final : public RenderBackend {
public:
    void Render(const RenderFrame&, const std::vector<DrawList2D>&, int, int) override {
        ++m_frames;
    }
    bool ReadPixels(Image2D&) override { return false; }
    const char* Name() const override { return "Null"; }
    bool DrawsFrames() const override { return false; }
    /// Frames "drawn" so far.
    int Frames() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace engine
