#pragma once
// A particle system: emits camera-facing sprites continuously (a rate per second) and in bursts,
// moves them with a start speed, gravity and drag, and changes their size and colour over their
// life. Enough for burst effects, fan air streams (emission switched on and off by the fan's
// cycle) and confetti. Particles draw their own random numbers, never the game's generator, so
// effects do not change a seeded race.
#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Where new particles start and which way they fly (in the system's space; +Z is forward).
enum class ParticleEmitShape { Cone, Sphere, Hemisphere, Box, Point };
/// Whether live particles move with the system's transform (Local) or stay where they were
/// emitted (World).
enum class ParticleSimulationSpace { Local, World };

/// The most particles one system may hold (and one burst emit): a limit for content, far above
/// what any effect needs, that keeps a typing slip from stalling the frame.
inline constexpr int MAX_PARTICLES = 10000;

/// count particles at time seconds after the start of each cycle of the system, repeated
/// cycles times interval seconds apart.
struct ParticleBurst {
    float m_time = 0.0f;
    int m_count = 30;
    int m_cycles = 1;
    float m_interval = 0.01f;
    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<ParticleBurst>& t) {
        ENGINE_FIELD(t, m_time)
            .Field("m_count", &ParticleBurst::m_count)
            .Range(0, MAX_PARTICLES)
            .Field("m_cycles", &ParticleBurst::m_cycles)
            .Range(0, MAX_PARTICLES)
            .Field("m_interval", &ParticleBurst::m_interval);
    }
};

/// A particle system component. Ranges are (min, max) pairs picked uniformly per particle.
class ParticleSystem : public Component {
public:
    // Main.
    float m_duration = 5.0f;  ///< seconds of one cycle
    bool m_looping = true;
    bool m_playOnAwake = true;              ///< plays whenever the object is switched on
    Vector2 m_startLifetime{2.0f, 2.0f};    ///< seconds
    Vector2 m_startSpeed{5.0f, 5.0f};       ///< world units per second
    Vector2 m_startSize{0.5f, 0.5f};        ///< world units
    Vector2 m_startRotation{0.0f, 0.0f};    ///< degrees
    Vector2 m_angularVelocity{0.0f, 0.0f};  ///< degrees per second
    Color m_startColor{1, 1, 1, 1};
    std::vector<Color> m_startColors;  ///< when set, each particle takes one at random (confetti)
    float m_gravityModifier = 0.0f;    ///< times 9.81 units/s² downwards
    float m_drag = 0.0f;               ///< fraction of speed lost per second
    int m_maxParticles = 1000;
    ParticleSimulationSpace m_simulationSpace = ParticleSimulationSpace::Local;
    uint32_t m_randomSeed = 0;  ///< 0: derived from the object's name

    // Emission.
    bool m_emissionEnabled = true;
    float m_rateOverTime = 10.0f;  ///< particles per second
    std::vector<ParticleBurst> m_bursts;

    // Shape.
    ParticleEmitShape m_shape = ParticleEmitShape::Cone;
    float m_shapeRadius = 1.0f;  ///< cone base, sphere and hemisphere radius
    float m_shapeAngle = 25.0f;  ///< cone opening, degrees from +Z at the rim
    Vector3 m_shapeBoxSize{1, 1, 1};

    // Over the particle's life (0 at birth, 1 at death).
    AnimationCurve m_sizeOverLifetime = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    AnimationCurve m_speedOverLifetime = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    ColorGradient m_colorOverLifetime;

    // Look.
    ParticleShape m_renderShape = ParticleShape::Soft;
    bool m_additive = false;

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<ParticleSystem>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();
    /// Ages, moves and emits particles by the frame time.
    void Update();

    /// Starts (or restarts after Stop) a cycle from its beginning.
    void Play();
    /// Stops emitting; live particles finish their life unless clear is set.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Emits count particles now, whatever the emission settings.
    void Emit(int count);
    /// Advances the system by seconds as if that much time had passed (in steps of 1/30 s).
    void Simulate(float seconds);
    /// True from Play until Stop (or the end of a non-looping cycle).
    bool IsPlaying() const { return m_playing; }
    /// True while playing or while particles are alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    /// Number of live particles.
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// The emission switch (rate and bursts); live particles are not affected.
    bool EmissionEnabled() const { return m_emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { m_emissionEnabled = enabled; }
    /// Seconds into the current cycle.
    float CycleTime() const { return m_time; }

    /// Every enabled particle system on an active object.
    static std::vector<ParticleSystem*> All();
    /// The live particles in world space for the renderer.
    void Collect(std::vector<RenderParticleBatch>& out) const;

private:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        Color color;
    };
    void Step(float dt);
    void EmitOne();
    float Range(const Vector2& r);
    float Unit();

    std::vector<Particle> m_particles;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    bool m_playing = false;
    uint32_t m_rng = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleEmitShape, "Cone", "Sphere", "Hemisphere", "Box", "Point");
ENGINE_ENUM_NAMES(engine::ParticleSimulationSpace, "Local", "World");
ENGINE_ENUM_NAMES(engine::ParticleShape, "Soft", "Circle", "Square");
