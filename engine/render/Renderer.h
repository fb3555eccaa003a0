#pragma once
// The renderer interface: draws a RenderFrame and the frame's UI draw lists into a picture of a
// given size. The GL renderer needs a current GL context; the null renderer touches nothing and
// serves --headless runs.
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// Draws frames; one per graphics context.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws frame, then overlays (world lists inside each camera, then screen lists in
    /// ascending sort order), into a picture of width × height pixels.
    virtual void Render(const RenderFrame& frame, const std::vector<DrawList2D>& overlays,
                        int width, int height) = 0;
    /// The last picture, RGBA8 with its first row at the top; false when nothing was drawn.
    virtual bool ReadPixels(Image2D& out) = 0;
    /// Short name for logs ("GL", "Null").
    virtual const char* Name() const = 0;
};

/// Draws nothing; counts frames so headless runs can tell the loop ran.
class NullRenderer final : public Renderer {
public:
    void Render(const RenderFrame&, const std::vector<DrawList2D>&, int, int) override {
        ++m_frames;
    }
    bool ReadPixels(Image2D&) override { return false; }
    const char* Name() const override { return "Null"; }
    /// Frames "drawn" so far.
    int Frames() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace engine
