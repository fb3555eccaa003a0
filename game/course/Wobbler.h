#pragma once
// A squash-and-stretch wobble of the local scale that pickups and breakables play when a foot
// hits them: a sine wave per scale axis that fades linearly to nothing over the wobble, after
// which the scale is exactly the first-frame scale again.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// Wobbles its transform's scale on demand.
class Wobbler : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Wobbler>& t);

    /// Starts (or restarts, at full strength) a wobble of the given strength.
    void DoWobble(float magnitude);
    /// True while a wobble runs.
    bool IsWobbling() const { return m_timeLeft > 0.0f; }

    void Start();
    void Update();

    float m_duration = 0.5f;  ///< seconds of one wobble
    /// Per scale axis (x, y, z): the wave's phase (radians), frequency (cycles per second) and
    /// amplitude (fraction of the magnitude).
    std::vector<float> m_phase{0.0f, 1.5708f, 0.0f};
    std::vector<float> m_frequency{4.0f, 4.0f, 4.0f};
    std::vector<float> m_volume{0.3f, 0.3f, 0.3f};
    engine::Vector3 m_startScale{1.0f};
    float m_timeLeft = 0.0f;
    float m_magnitude = 0.0f;

private:
    static float SinWave(float time, float phase, float frequency, float volume);
};
