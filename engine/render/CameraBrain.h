#pragma once
// Marks the transform the live virtual camera drives. Put it on the camera's object, or on a
// rig object above the camera when game code turns the camera itself locally (tilt, roll).
// Without a brain the rig drives the main camera's transform.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Transform;

/// The receiver of the virtual camera's pose.
class CameraBrain : public Component {
public:
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();
    /// The first enabled brain, or nullptr.
    static CameraBrain* Main();
};

}  // namespace engine
