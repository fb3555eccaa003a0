#pragma once
// Strews copies of a template along a spline on the first frame, optionally turned to face
// along it: fences, lamps and markers that follow a course line without hand placement.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
}

namespace TBGameplay {

class Spline;

/// Places copies of a template along a spline once, on its first frame.
class SplinePlacer : public engine::Component {
public:
    /// The placer's own axis used as the up direction when a copy faces along the spline.
    enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

    /// Most copies one placer makes; a larger density is a content error and is cut to this.
    static constexpr int MAX_COPIES = 2000;

    static void Reflect(engine::TypeBuilder<SplinePlacer>& t);

    /// Places the copies.
    void Start();

    /// Spline parameters of the copies for a density: 0, 1/density, ... while fewer than
    /// density copies exist, so ⌈density⌉ of them; none when density ≤ 0.
    static std::vector<float> PlacementParameters(float density);

    /// The copies made on the first frame (missing once destroyed).
    const std::vector<engine::Ref<engine::GameObject>>& Placed() const { return m_placed; }

private:
    engine::Ref<Spline> m_spline;
    float m_density = 3.0f;  // number of copies
    std::shared_ptr<engine::Template> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;

    std::vector<engine::Ref<engine::GameObject>> m_placed;
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::SplinePlacer::DirectionVector, "UP", "DOWN", "FORWARD", "BACKWARD",
                  "LEFT", "RIGHT");
