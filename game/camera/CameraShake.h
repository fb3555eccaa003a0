#pragma once
// Shakes its transform around the local position it had when the shake began: a random offset
// on a sphere whose radius falls linearly from the intensity to nothing over the shake's time.
// Crushing obstacles shake the camera with an intensity that falls off with their distance; a
// weaker shake never cuts a stronger one short. The offsets come from the shake's own random
// stream: a shake only shows, and must not change the seeded race it shows.
#include "engine/core/EffectRandom.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A decaying positional shake of the object it sits on.
class CameraShake : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CameraShake>& t);

    /// Shakes with the component's own intensity and duration.
    void Shake();
    /// Starts a shake of newIntensity (world units) lasting duration seconds, unless the running
    /// one is still stronger.
    void Shake(float newIntensity, float duration);
    /// True while a shake runs.
    bool IsShaking() const { return m_shaking; }

    void Start();
    void Update();

    /// Peak displacement of the running shake, world units.
    float intensity = 0.1f;
    /// Seconds left of the running shake.
    float timeLeft = 0.0f;
    /// Length of the running shake, seconds.
    float totalTime = 0.6f;
    /// The local position the shake is centred on.
    engine::Vector3 m_startPos{0.0f};
    bool m_shaking = false;
    /// The current displacement.
    engine::Vector3 m_shakePosition{0.0f};

private:
    engine::EffectRandom m_random{0x5A4Bu};
};
