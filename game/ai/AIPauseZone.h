#pragma once
// A trigger zone on the "AIPauseZone" layer in front of a moving hazard: opponents entering it
// stop until the hazard's cycle value lies in one of the zone's go ranges.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/MovingObstacle.h"

/// Holds opponents until a hazard's cycle allows them on.
class AIPauseZone : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AIPauseZone>& t);

    /// True when the watched hazard's cycle value is inside a go range (false with no hazard).
    bool OKToGo();

    void Start();

    /// Lower bound of each go range, in the hazard's cycle unit.
    std::vector<float> m_goRangeMinValues;
    /// Upper bound of each go range, parallel to the minima.
    std::vector<float> m_goRangeMaxValues;
    /// The hazard whose cycle the zone watches.
    engine::Ref<MovingObstacle> m_movingObstacle;
};
