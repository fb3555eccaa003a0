#pragma once
// A box the virtual camera may not leave while the confiner is on (the race switches it on so
// the camera never swings outside the course).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Bounds for a virtual camera, in its own transform's space.
class CameraConfiner : public Component {
public:
    Vector3 m_center{0, 0, 0};      ///< local units
    Vector3 m_size{100, 100, 100};  ///< local units

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<CameraConfiner>& t);
    /// The nearest point to world inside the box.
    Vector3 Confine(const Vector3& world) const;
};

}  // namespace engine
