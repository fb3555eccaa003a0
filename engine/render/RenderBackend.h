#pragma once
// The render backend interface: draws a RenderFrame and the frame's UI draw lists into a picture of
// a given size. The GL renderer needs a current GL context; the null backend touches nothing and
// serves --headless runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// What the last frame cost the graphics device.
struct RenderStats {
    int drawCalls = 0;       ///< draw commands issued (shadow map, meshes, sky, lines, UI)
    int64_t triangles = 0;   ///< triangles those commands drew
    int stateChanges = 0;    ///< program, vertex array, texture, target and fixed-state switches
    int uniformUploads = 0;  ///< uniform values set
};

/// Draws frames; one per graphics context.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws frame, then overlays (world lists inside each camera, then screen lists in
    /// ascending sort order), into a picture of width × height pixels.
    virtual void Render(const RenderFrame& frame, const std::vector<DrawList2D>& overlays,
                        int width, int height) = 0;
    /// The last picture, RGBA8 with its first row at the top; false when nothing was drawn.
    virtual bool ReadPixels(Image2D& out) = 0;
    /// Waits until the last picture is really drawn (benchmarks time whole frames with it).
    virtual void Finish() {}
    /// Counts of the last frame drawn (zero for backends that do not count).
    virtual RenderStats Stats() const { return {}; }
    /// Short name for logs ("GL", "Null").
    virtual const char* Name() const = 0;
    /// False for a backend that draws nothing (headless runs): the frame's UI is not laid out.
    virtual bool DrawsFrames() const { return true; }
};

}  // namespace engine
