#pragma once
// Base of the course's cyclic hazards (crushers, fans, oscillating and spinning bodies). Each
// reports where it is in its cycle through one number, in its own unit: a fraction in [0, 1)
// for a crusher, radians for an oscillating body, degrees for a spinning one, seconds until the
// rest ends for a fan. The opponents' pause zones compare it with their go ranges.
#include "engine/scene/Component.h"

/// A hazard moving on a fixed cycle.
class MovingObstacle : public engine::Component {
public:
    /// Where the hazard is in its cycle, in the hazard's own unit.
    virtual float GetCycleValue() = 0;
};
