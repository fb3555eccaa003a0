/*
 * Runs each emitter's particles from birth to the batch handed to the renderer. Update and
 * Simulate both go through Step, which ages and moves live particles, drops expired ones and then,
 * while playing, emits along the cycle's clock. Rate and burst emission go through Emit, which
 * caps the count, and EmitOne, which rolls one particle from the private random state. Enabled
 * systems sit in a shared list, and Collect turns their particles into world-space sprites without
 * changing them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float GRAVITY = 9.81f;
constexpr float SIMULATE_STEP = 1.0f / 30.0f;

detail::LiveList<ParticleSystem>& Systems() {
    static detail::LiveList<ParticleSystem> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    ENGINE_FIELD(t, m_duration)
        .Field("m_looping", &ParticleSystem::m_looping)
        .Field("m_playOnAwake", &ParticleSystem::m_playOnAwake)
        .Field("m_startLifetime", &ParticleSystem::m_startLifetime)
        .Field("m_startSpeed", &ParticleSystem::m_startSpeed)
        .Field("m_startSize", &ParticleSystem::m_startSize)
        .Field("m_startRotation", &ParticleSystem::m_startRotation)
        .Field("m_angularVelocity", &ParticleSystem::m_angularVelocity)
        .Field("m_startColor", &ParticleSystem::m_startColor)
        .Field("m_startColors", &ParticleSystem::m_startColors)
        .Field("m_gravityModifier", &ParticleSystem::m_gravityModifier)
        .Field("m_drag", &ParticleSystem::m_drag)
        .Field("m_maxParticles", &ParticleSystem::m_maxParticles)
        .Range(0, MAX_PARTICLES)
        .Field("m_simulationSpace", &ParticleSystem::m_simulationSpace)
        .Field("m_randomSeed", &ParticleSystem::m_randomSeed)
        .Field("m_emissionEnabled", &ParticleSystem::m_emissionEnabled)
        .Field("m_rateOverTime", &ParticleSystem::m_rateOverTime)
        .Range(0, 60.0 * MAX_PARTICLES)
        .Field("m_bursts", &ParticleSystem::m_bursts)
        .Field("m_shape", &ParticleSystem::m_shape)
        .Field("m_shapeRadius", &ParticleSystem::m_shapeRadius)
        .Field("m_shapeAngle", &ParticleSystem::m_shapeAngle)
        .Field("m_shapeBoxSize", &ParticleSystem::m_shapeBoxSize)
        .Field("m_sizeOverLifetime", &ParticleSystem::m_sizeOverLifetime)
        .Field("m_speedOverLifetime", &ParticleSystem::m_speedOverLifetime)
        .Field("m_colorOverLifetime", &ParticleSystem::m_colorOverLifetime)
        .Field("m_renderShape", &ParticleSystem::m_renderShape)
        .Field("m_additive", &ParticleSystem::m_additive);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
    Systems().Add(this);
    // Zero marks an unseeded generator, so switching the object off and on continues the random
    // sequence instead of repeating it. The low bit set on the name hash keeps that seed from
    // being zero.
    if (m_rng == 0) {
        m_rng = m_randomSeed != 0 ? m_randomSeed
                                  : static_cast<uint32_t>(HashName(GetGameObject()->Name())) | 1u;
    }
    // Switching an effect's object on replays it: the way one-shot bursts are fired again.
    if (m_playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    Systems().Remove(this);
    m_playing = false;
    Clear();
}

void ParticleSystem::Update() {
    Step(Time::DeltaTime());
}

void ParticleSystem::Play() {
    // Calling this while already playing changes nothing, so the cycle is not rewound. Live
    // particles are kept in either case.
    if (!m_playing) {
        m_time = 0.0f;
        m_emitCarry = 0.0f;
    }
    m_playing = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Only as many as there is room for: a full system emits nothing however many are asked.
    const int room =
        std::min(std::max(0, m_maxParticles), MAX_PARTICLES) - static_cast<int>(m_particles.size());
    // A count that is zero or negative, or a cap lowered below the live count, leaves the loop
    // with nothing to do.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    // Long spans are cut up so that motion and curves are sampled finely; 0.05 s becomes one step
    // of 1/30 s and a remainder of about 1/60 s.
    while (seconds > 0.0f) {
        const float dt = std::min(seconds, SIMULATE_STEP);
        Step(dt);
        seconds -= dt;
    }
}

float ParticleSystem::Unit() {
    // xorshift32: cheap, and private to this system.
    uint32_t x = m_rng ? m_rng : 0x9E3779B9u;
    // Zero maps to itself under these shifts, which is why a zero state is replaced above.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_rng = x;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Range(const Vector2& r) {
    return r.x + (r.y - r.x) * Unit();
}

// Each call advances the shared random state, so adding, removing or reordering draws here changes
// every later particle of a seeded effect.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= std::max(0, m_maxParticles))
        return;
    Particle p;
    Vector3 pos(0), dir(0, 0, 1);
    switch (m_shape) {
        case ParticleEmitShape::Cone: {
            // A point on the base disc; the rim tilts out by the full angle, the centre not at all.
            const float rho = std::sqrt(Unit());
            // The square root above spreads points evenly over the disc's area: a draw of 0.25
            // gives rho 0.5, and the inner half of the radius holds a quarter of the area. With a
            // 25 degree angle that point tilts by 12.5 degrees.
            const float phi = 2.0f * Mathf::PI * Unit();
            pos = Vector3(std::cos(phi), std::sin(phi), 0.0f) * (rho * m_shapeRadius);
            const float tilt = m_shapeAngle * Mathf::Deg2Rad * rho;
            dir = Vector3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi),
                          std::cos(tilt));
            break;
        }
        case ParticleEmitShape::Sphere:
        case ParticleEmitShape::Hemisphere: {
            Vector3 d;
            // Points outside the unit ball are redrawn so that directions do not bunch towards the
            // cube's corners, and points near the centre because they have no usable direction.
            do {
                d = Vector3(Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1);
            } while (Vec::SqrMagnitude(d) > 1.0f || Vec::SqrMagnitude(d) < 1e-6f);
            if (m_shape == ParticleEmitShape::Hemisphere)
                d.z = std::fabs(d.z);
            dir = Vec::Normalized(d);
            pos = d * m_shapeRadius;
            break;
        }
        case ParticleEmitShape::Box:
            pos = Vec::Scale(Vector3(Unit() - 0.5f, Unit() - 0.5f, Unit() - 0.5f), m_shapeBoxSize);
            break;
        case ParticleEmitShape::Point: {
            Vector3 d;
            do {
                d = Vector3(Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1);
            } while (Vec::SqrMagnitude(d) > 1.0f || Vec::SqrMagnitude(d) < 1e-6f);
            dir = Vec::Normalized(d);
            break;
        }
    }
    p.velocity = dir * Range(m_startSpeed);
    p.position = pos;
    // World particles are converted once, at birth, and then ignore the transform. Local ones stay
    // in the system's space until Collect applies the current matrix.
    if (m_simulationSpace == ParticleSimulationSpace::World) {
        const Matrix4& m = GetTransform()->LocalToWorldMatrix();
        p.position = Vector3(m * Vector4(pos, 1.0f));
        p.velocity = GetTransform()->TransformDirection(p.velocity);
    }
    // The floor keeps the age / lifetime divisions in Step and Collect away from zero.
    p.lifetime = std::max(0.01f, Range(m_startLifetime));
    p.size = std::max(0.0f, Range(m_startSize));
    p.rotation = Range(m_startRotation);
    p.angularVelocity = Range(m_angularVelocity);
    p.color = m_startColor;
    if (!m_startColors.empty()) {
        // With 3 colours a draw of 0.7 gives 2.1, hence index 2; the minimum holds the index to
        // the last entry.
        size_t i = std::min(m_startColors.size() - 1,
                            static_cast<size_t>(Unit() * static_cast<float>(m_startColors.size())));
        p.color = m_startColors[i];
    }
    m_particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f)
        return;
    // Age and move the live particles first, so ones born this step start where they were put.
    Vector3 gravity(0, -GRAVITY * m_gravityModifier, 0);
    // Local velocities are in the system's axes, so world-down gravity is turned into them;
    // otherwise a tilted emitter would tilt the fall as well.
    if (m_simulationSpace == ParticleSimulationSpace::Local) {
        gravity = GetTransform()->InverseTransformDirection(gravity);
    }
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The clamp stops a large drag or long step
    // from reversing it.
    const float keep = std::max(0.0f, 1.0f - m_drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        // The curve scales only this step's displacement, not the stored velocity, so its effect
        // does not compound from step to step.
        const float speed = m_speedOverLifetime.Evaluate(Mathf::Clamp01(p.age / p.lifetime));
        p.position += p.velocity * speed * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Expired particles go before emission so that their places count as free room in Emit.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (!m_playing)
        return;

    // The loop below subtracts this on each wrap, so it must stay above zero for the loop to end.
    const float duration = std::max(0.01f, m_duration);
    float from = m_time;
    float to = m_time + dt;
    while (true) {
        const float end = std::min(to, duration);
        if (m_emissionEnabled) {
            // The fraction is carried over: at 10 per second, a 0.25 s step gives 2.5, emits 2 and
            // keeps 0.5, and the next reaches 3. Whole particles are deducted even when Emit has
            // no room, so a full system builds up no backlog.
            m_emitCarry += std::max(0.0f, m_rateOverTime) * (end - from);
            const int n = static_cast<int>(m_emitCarry);
            m_emitCarry -= static_cast<float>(n);
            Emit(n);
            for (const ParticleBurst& b : m_bursts) {
                for (int c = 0; c < std::clamp(b.m_cycles, 1, MAX_PARTICLES); ++c) {
                    // The window excludes its start and includes its end, so a burst at 1.0 fires
                    // in the step from 0.9 to 1.0 and not again in the one from 1.0 to 1.1.
                    const float at =
                        b.m_time + static_cast<float>(c) * std::max(0.0f, b.m_interval);
                    // A burst at the very start of a cycle fires on the cycle's first step.
                    if ((at > from || (at == 0.0f && from == 0.0f)) && at <= end)
                        Emit(b.m_count);
                }
            }
        }
        if (to < duration) {
            m_time = to;
            break;
        }
        if (!m_looping) {
            m_time = duration;
            m_playing = false;
            break;
        }
        // Time past the end carries into the next cycle: with a duration of 5, a step from 4.75 to
        // 5.25 emits for 4.75 to 5, then for 0 to 0.25.
        to -= duration;
        from = 0.0f;
        // Landing exactly on the end leaves the new cycle to the next step, which then starts at 0
        // and fires the bursts set there; another pass here would fire them twice.
        if (to <= 0.0f) {
            m_time = 0.0f;
            break;
        }
    }
}

std::vector<ParticleSystem*> ParticleSystem::All() {
    return Systems().Items();
}

void ParticleSystem::Collect(std::vector<RenderParticleBatch>& out) const {
    // A system without live particles adds no batch at all.
    if (m_particles.empty())
        return;
    RenderParticleBatch batch;
    batch.shape = m_renderShape;
    batch.additive = m_additive;
    batch.layer = GetGameObject()->Layer();
    batch.particles.reserve(m_particles.size());
    const bool local = m_simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4& m = GetTransform()->LocalToWorldMatrix();
    for (const Particle& p : m_particles) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        RenderParticle r;
        r.position = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
        // A size curve that dips below zero gives a zero-sized sprite rather than a negative size.
        r.size = p.size * std::max(0.0f, m_sizeOverLifetime.Evaluate(t));
        r.rotation = p.rotation;
        Color c = m_colorOverLifetime.Evaluate(t);
        r.color = Color(p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a);
        batch.particles.push_back(r);
    }
    out.push_back(std::move(batch));
}

}  // namespace engine
