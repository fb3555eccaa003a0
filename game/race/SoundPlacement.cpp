/*
 * Turns a sound's place relative to the camera, or its position across the screen, into a volume
 * and stereo balance, keeping no state between calls.
 */
#include "game/race/SoundPlacement.h"

#include <algorithm>
#include <cmath>

using namespace engine;

SoundPlacement SoundPlacement::At(const Vector3& listener, const Vector3& listenerRight,
                                  const Vector3& source, const SoundPlacementSettings& settings) {
    SoundPlacement p;
    const Vector3 d = source - listener;
    const float distance = Vec::Magnitude(d);
    const float ref = std::max(settings.referenceDistance, 1e-3f);
    const float far = std::max(settings.farDistance, ref + 1e-3f);
    if (distance >= far) {
        p.volume = 0.0f;
    } else if (distance > ref) {
        // With the default settings a source 280 units away gets 140 / (140 + 140) = 0.5, and the
        // edge fade only starts to lower that beyond 1085 units.
        const float inverse = ref / (ref + settings.rolloff * (distance - ref));
        // Faded to nothing over the last quarter before the far distance, so the cut is smooth.
        const float edge = std::clamp((far - distance) / (0.25f * (far - ref)), 0.0f, 1.0f);
        p.volume = inverse * edge;
    }
    // A source on top of the listener has no direction to divide out, so it stays centred.
    if (distance > 1e-3f) {
        const float side = Vec::Dot(d, Vec::Normalized(listenerRight)) / distance;
        p.pan = std::clamp(side, -1.0f, 1.0f) * settings.maxPan;
    }
    return p;
}

float SoundPlacement::ScreenPan(float viewportX, const SoundPlacementSettings& settings) {
    return std::clamp(2.0f * viewportX - 1.0f, -1.0f, 1.0f) * settings.maxPan;
}
