#pragma once
// The UI's place in the frame: after the frame updates it handles the frame's pointer input
// (unless a query already did), and after the LateUpdate hooks (and the camera rig) it lays
// out the canvases and hands their triangles and the 3D texts' to the renderer.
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

    /// Late in the after-frame stage, so camera rigs have placed the camera first.
    static constexpr int ORDER = 900;
};

}  // namespace engine
