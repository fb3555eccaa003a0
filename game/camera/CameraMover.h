#pragma once
// A trigger volume on the course that moves the race camera's follow offset when the player's
// racer walks into it: to the volume's own offset, or back to the scene's.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class Giraffe;

/// Moves the camera offset for the player's racer.
class CameraMover : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CameraMover>& t);

    /// A racer entered the volume; only the player's racer moves the camera.
    void Move(Giraffe* giraffe);

    /// Go back to the scene's own follow offset instead of m_position.
    bool m_returnToDefaultPosition = false;
    /// The follow offset to move to.
    engine::Vector3 m_position{0.0f};
};
