#pragma once
// A small random stream of an effect's own (camera shakes, sound variations, particle looks).
// What only shows or sounds must never draw from the game's seeded generator: one extra draw
// would change every later one and with them a seeded race. Each user keeps its own stream,
// seeded by a fixed number, so an effect also looks the same on every run.
#include <cmath>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

/// A 32-bit xorshift stream; a value type, cheap to keep in a component.
class EffectRandom {
public:
    /// A stream started from seed (0 is taken as 1: xorshift never leaves 0).
    explicit EffectRandom(uint32_t seed = 0x2545F491u) : m_state(seed != 0 ? seed : 1u) {}

    /// Next raw 32 bits.
    uint32_t NextBits() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// Uniform float in [0, 1].
    float Value() { return float(NextBits() >> 8) / float(0xFFFFFF); }
    /// Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// Uniform int in [min, max) (min when max ≤ min).
    int Range(int min, int max) {
        return max <= min ? min : min + int(NextBits() % uint32_t(max - min));
    }
    /// A point on the unit sphere.
    Vector3 OnUnitSphere() {
        for (;;) {
            Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
            float m2 = p.x * p.x + p.y * p.y + p.z * p.z;
            if (m2 > 1e-6f && m2 <= 1.0f)
                return p / std::sqrt(m2);
        }
    }

private:
    uint32_t m_state;
};

}  // namespace engine
