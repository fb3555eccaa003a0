#pragma once
// Where a sound seems to come from, worked out from the camera: quieter with distance (inverse
// distance beyond a reference distance, nothing past the far distance) and to the left or right
// by how far the sound lies off the camera's forward line, or, for what is in front of the
// camera, by where it is on the screen: the phone's screen is narrow, so a hazard at its edge is
// only a few degrees off the forward line, yet it should sound from that side. The race camera
// follows the player's racer from about a hundred units away, so the reference distance keeps the
// player's own sounds at full level and the far distance lets a far-off opponent fade out.
#include "engine/math/Math.h"

/// Distances and the pan limit of placed sounds.
struct SoundPlacementSettings {
    float referenceDistance = 140.0f;  ///< world units: full level up to here
    float farDistance = 1400.0f;       ///< world units: silent from here on
    float rolloff = 1.0f;              ///< 1: the level halves at twice the reference distance
    float maxPan = 0.75f;              ///< stereo balance at most this far to one side
};

/// The level and stereo balance a placed sound plays at.
struct SoundPlacement {
    float volume = 1.0f;  ///< [0, 1]
    float pan = 0.0f;     ///< [-maxPan, maxPan], negative to the left

    /// A sound at `source` heard by a camera at `listener` whose right is `listenerRight`.
    static SoundPlacement At(const engine::Vector3& listener, const engine::Vector3& listenerRight,
                             const engine::Vector3& source,
                             const SoundPlacementSettings& settings = {});
    /// The pan of a sound in front of the camera seen at `viewportX` (0 the screen's left edge,
    /// 1 its right edge): centred in the middle, the pan limit at the edges and beyond them.
    static float ScreenPan(float viewportX, const SoundPlacementSettings& settings = {});
};
