#pragma once
// Runs the live virtual camera after the frame's LateUpdate hooks (so it sees where the racer
// ended up) and puts the driven camera there before anything is drawn.
#include "engine/core/EngineSystem.h"

namespace engine {

/// The engine system that drives cameras from virtual cameras.
class VirtualCameraSystem final : public EngineSystem {
public:
    void AfterLateUpdate(float frameSeconds) override;
};

}  // namespace engine
