#pragma once
// The UI's place in the frame: after the frame updates it handles the frame's pointer input
// (unless a query already did), and after the LateUpdate hooks it lays out the canvases and
// hands their triangles and the 3D texts' to the renderer — after the camera rig has placed the
// camera (so 3D text faces where the camera ends up) and before the render system collects the
// frame's lists (which also drops them in frames that are never drawn).
#include "engine/core/EngineSystem.h"

namespace engine {

/// Engine subsystem of the UI canvas and 3D text.
class UISystem final : public EngineSystem {
public:
    /// Frame stages the UI takes part in (see EngineSystem).
    void AfterSequences(float frameSeconds) override;
    void AfterLateUpdate(float frameSeconds) override;
    void Reset() override;

    /// Builds and submits this frame's lists: one per root canvas, one for the 3D texts.
    static void SubmitDrawLists();

    /// After the camera rig (50), before the render system collects the lists (900).
    static constexpr int ORDER = 850;
};

}  // namespace engine
