#pragma once
// The global random generator: one seedable stream so that a seed and recorded input replay a
// race exactly. The bit stream is our own (xoshiro128**), identical on every platform.
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

/// A generator of its own for one purpose (haptic bursts, opponent names): seeded from the run's
/// seed and its name, so it replays with the run, while its draws never shift the main stream.
class RandomStream {
public:
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform int in [min, max): the maximum is excluded (min when max ≤ min).
    int Range(int min, int max);
    /// Uniform float in [0, 1], both ends included.
    float Value();
    /// Next raw 32 bits.
    uint32_t NextBits();
    /// Restarts the stream from seed.
    void Seed(uint64_t seed);

private:
    uint32_t m_s[4] = {1, 2, 3, 4};
};

/// Static global generator.
class Random {
public:
    /// Restarts the stream, and every named sub-stream, from seed.
    static void InitState(uint32_t seed);
    /// Returns the generator to the state a fresh program starts in (Engine::Reset).
    static void Reset();
    /// The named sub-stream, seeded from the last InitState seed and name (and again at every
    /// InitState): Random::Stream("haptics").Value().
    static RandomStream& Stream(std::string_view name);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform int in [min, max): the maximum is excluded (min when max ≤ min).
    static int Range(int min, int max);
    /// Uniform float in [0, 1], both ends included.
    static float Value();
    /// A point inside the unit sphere.
    static Vector3 InsideUnitSphere();
    /// A point on the unit sphere.
    static Vector3 OnUnitSphere();
    /// A point inside the unit circle.
    static Vector2 InsideUnitCircle();
    /// A uniform rotation.
    static Quaternion Rotation();
    /// Next raw 32 bits.
    static uint32_t NextBits();
};

}  // namespace engine
