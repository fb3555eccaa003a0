#pragma once
// The opponent AI's arithmetic, free of scene objects: the walk along a path's corners, the
// control-form direction toward a point, and the pause zones' go ranges. AIController and
// AIPauseZone run these on their own fields.
#include <span>

#include "engine/math/Math.h"

/// Pure rules of the opponent steering.
class AISteering {
public:
    /// A corner closer than this (horizontally) counts as reached, world units.
    static constexpr float CORNER_REACHED_DISTANCE = 10.0f;
    /// Seconds between regular path recalculations.
    static constexpr float PATH_RECALCULATION_PERIOD = 1.0f;

    /// The corner to steer to from position: starting at current, every corner already reached
    /// is passed, except the last, which is kept however close the racer is.
    static int NextCorner(std::span<const engine::Vector3> corners, int current,
                          const engine::Vector3& position);
    /// The control-form unit direction (x sideways = world Z, y forward = world X) from position
    /// toward point, heights ignored; zero when the two stand on the same vertical.
    static engine::Vector3 DirectionTowards(const engine::Vector3& position,
                                            const engine::Vector3& point);
    /// True when cycle value v lies strictly inside one of the go ranges; a range whose minimum
    /// is above its maximum wraps round the end of the cycle. Ranges past the end of maxima are
    /// ignored.
    static bool InGoRange(std::span<const float> minima, std::span<const float> maxima, float v);
};
