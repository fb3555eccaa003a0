#pragma once
// Quantities that scale with a racer's total leg length L (upper + lower segment): nine values
// over the same nine keys, looked up linearly between neighbouring keys. Outside the keys the
// lookup gives 0, like every table of this kind (Utils::EvaluateLerpCurve); a racer's legs stay
// between 0 and 1000 units, so only a degenerate leg ever reads the 0.
#include <array>

/// The racer's leg-length tables.
class LegLengthTables {
public:
    static constexpr int COUNT = 9;
    using Table = std::array<float, COUNT>;

    /// Total leg lengths (world units) the tables are keyed by.
    static constexpr Table KEYS{0, 12, 24, 40, 60, 80, 100, 150, 1000};
    /// Steps per second multiplier: long legs step slower.
    static constexpr Table STEP_FREQUENCY{3, 2, 1, 1, 0.8f, 0.7f, 0.6f, 0.6f, 0.6f};
    /// Sway amplitude multiplier: long legs roll less.
    static constexpr Table SWAY{1, 1, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.3f};
    /// Top speed multiplier: long legs cover more ground.
    static constexpr Table SPEED{0.6f, 1, 1, 1.2f, 1.4f, 1.6f, 2, 3, 5};
    /// Body scale: a racer on long legs grows.
    static constexpr Table SCALE{1, 1, 1, 1, 1.1f, 1.3f, 1.5f, 2, 2};
    /// Step duration multiplier: long legs take longer steps.
    static constexpr Table STEP_DURATION{1, 1, 1.1f, 1.3f, 1.75f, 2.2f, 2.6f, 3.2f, 3.2f};

    /// values looked up at leg length L (0 outside the keys).
    static float Lookup(const Table& values, float legLength);
    /// Step-frequency factor at L.
    static float StepFrequencyFactor(float legLength) { return Lookup(STEP_FREQUENCY, legLength); }
    /// Sway factor at L.
    static float SwayFactor(float legLength) { return Lookup(SWAY, legLength); }
    /// Speed factor at L.
    static float SpeedFactor(float legLength) { return Lookup(SPEED, legLength); }
    /// Body scale factor at L.
    static float ScaleFactor(float legLength) { return Lookup(SCALE, legLength); }
    /// Step-duration factor at L.
    static float StepDurationFactor(float legLength) { return Lookup(STEP_DURATION, legLength); }
};
