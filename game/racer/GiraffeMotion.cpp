// How a racer moves: velocity under an acceleration limit, heading, wind, gravity and the
// velocity changes of each physics step, the stagger, contacts and the finish.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/events/CourseEvents.h"
#include "game/racer/GaitMath.h"
#include "game/racer/Giraffe.h"
#include "game/racer/LegLengthTables.h"
#include "game/racer/RaceHost.h"

using namespace engine;

namespace {
/// Push of a stagger, units per second squared.
constexpr float STAGGER_PUSH = 1000.0f;
/// The push turns by 216 degrees every STAGGER_TURN_TIME seconds.
constexpr float STAGGER_TURN = 3.7699115f;
constexpr float STAGGER_TURN_TIME = 0.08f;

int LayerOf(std::string_view name) {
    return Layers::NameToLayer(name);
}
}  // namespace

void Giraffe::WriteVelocityCopies(const Vector3& v) {
    m_forwardSpeed = v.y;
    m_sidewaysSpeed = v.x;
    m_giraffeVelocity.x = v.y;
    m_giraffeVelocity.y = v.x;
}

void Giraffe::SetTargetVelocity(const Vector3& unitVelocity) {
    m_targetUnitVelocity = unitVelocity;
}

void Giraffe::AccelerateTowardsTargetVelocity() {
    const float dt = Time::DeltaTime();
    const float k = LegLengthTables::SpeedFactor(LegLength());
    // After the finish the racer walks toward the bubble it burst, whatever its driver asks.
    if (m_playState == PlayState::POST_RACE)
        m_targetUnitVelocity = SteerTowardsBubble();
    float s = m_maxSpeed * 1.5f;
    if (m_isPlayer)
        s *= 1.1f;
    const Vector2 desired = Vector2(m_targetUnitVelocity.x, m_targetUnitVelocity.y) * s * k;
    const Vector2 v = GaitMath::AccelerateTowards(Vector2(m_currentVelocity.x, m_currentVelocity.y),
                                                  desired, m_acceleration, dt);
    m_currentVelocity = Vector3(v.x, v.y, 0.0f);
    WriteVelocityCopies(m_currentVelocity);
}

void Giraffe::SetVelocity(const Vector3& velocity) {
    WriteVelocityCopies(velocity);
}

void Giraffe::RawAccelerate(const Vector3& acc) {
    m_currentVelocity += acc * Time::DeltaTime();
    WriteVelocityCopies(m_currentVelocity);
}

Vector3 Giraffe::SteerTowardsBubble() const {
    Transform* bubble = m_burstBubble.Get();
    if (!bubble)
        return Vector3(0.0f);
    // In three dimensions: a height difference shortens the planar part.
    const Vector3 n = Vec::Normalized(bubble->Position() - GetTransform()->Position());
    return Vector3(n.z, n.x, 0.0f);
}

void Giraffe::RotateTowardsDirectionofMotion() {
    m_bodyEulers.y =
        GaitMath::TurnTowardsMotion(m_bodyEulers.y, m_giraffeVelocity, Time::DeltaTime());
}

Vector3 Giraffe::GetWindVelocity() {
    m_windTimer += Time::DeltaTime();
    return GaitMath::WindGust(m_windSpeed, m_windTimer);
}

void Giraffe::ApplyStepForces(const Vector3& p, float h, const Vector3& wind, float dt) {
    Rigidbody* rb = m_rigidBody.Get();
    if (!rb)
        return;
    const Vector3 g = m_giraffeVelocity;
    // On the ground the velocity becomes the commanded planar velocity plus wind, and the
    // vertical speed that reaches the servoed height; off the edge it keeps what it had and
    // falls with the stronger gravity.
    const Vector3 desired(wind.x + g.x, (h - p.y) / dt, wind.z + g.y);
    Vector3 change = desired - rb->Velocity();
    float gravity = GLOBAL_GRAVITY;
    if (m_offEdge) {
        change = Vector3(0.0f);
        gravity = FALLING_GRAVITY;
    }
    rb->AddForce(Vector3(0.0f, gravity, 0.0f), ForceMode::Acceleration);
    // Pressed by a moving obstacle, the racer keeps only its height servo and is carried.
    if (m_inContactWithMovingObstacle) {
        change.x = 0.0f;
        change.z = 0.0f;
    }
    // The racer's own driving is eased so that the body riding on its hip is carried, not
    // shaken off; a racer landing from a fall (faster down than it ever sinks) is stopped by
    // the ground at once, and that knock may well throw the body.
    if (!m_offEdge && rb->Velocity().y > -GaitMath::MAX_SINK_SPEED * 1.5f)
        change = GaitMath::EaseDriveChange(change, rb->Velocity(), m_heightGap,
                                           GaitMath::MAX_DRIVE_ACCELERATION, dt);
    rb->AddForce(change, ForceMode::VelocityChange);
}

// ---- stagger ----------------------------------------------------------------------------------

Sequence Giraffe::Stagger(float duration) {
    m_isStaggering = true;
    float direction = Random::Range(0.0f, 1.0f) * 2.0f * Mathf::PI + STAGGER_TURN;
    float total = 0.0f;
    const float magnitude = STAGGER_PUSH;
    float timer = 0.0f;
    while (true) {
        RawAccelerate(
            Vector3(std::sin(direction) * magnitude, std::cos(direction) * magnitude, 0.0f));
        co_await NextFrame();
        const float dt = Time::DeltaTime();
        timer += dt;
        total += dt;
        if (timer >= STAGGER_TURN_TIME) {
            if (total >= duration) {
                m_isStaggering = false;
                Explode(ExplosionCause::STAGGER);
                co_return;
            }
            direction += STAGGER_TURN;
            timer = 0.0f;
        }
    }
}

void Giraffe::DoStagger(float duration) {
    StartSequence(Stagger(duration));
}

// ---- contacts and finish ----------------------------------------------------------------------

void Giraffe::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject)
        return;
    const int layer = collision.gameObject->Layer();
    if (layer == LayerOf("MovingObstacle")) {
        m_inContactWithMovingObstacle = true;
        CourseEvents::s_hazardShove.Raise(*this, *collision.gameObject);
    } else if (layer == LayerOf("Deadly")) {
        Explode(ExplosionCause::DEADLY_SURFACE);
    }
}

void Giraffe::OnCollisionExit(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->Layer() == LayerOf("MovingObstacle"))
        m_inContactWithMovingObstacle = false;
}

void Giraffe::OnTriggerEnter(Collider& other) {
    GameObject& trigger = *other.GetGameObject();
    RaceHost& host = RaceHost::Get();
    Vector3 wind(0.0f);
    if (host.FanWindSpeed(trigger, wind)) {
        m_windSpeed = wind;
    } else if (host.IsFinishBubble(trigger)) {
        // Each foot of a finished racer may touch bubbles again; the race ends once.
        if (!IsRacing())
            return;
        FinishedRace();
        host.BurstBubble(trigger, *this);
        m_burstBubble = trigger.GetTransform();
    } else {
        host.MoveCamera(trigger, *this);
    }
}

void Giraffe::OnTriggerExit(Collider& other) {
    Vector3 wind(0.0f);
    if (RaceHost::Get().FanWindSpeed(*other.GetGameObject(), wind))
        m_windSpeed = Vector3(0.0f);
}

void Giraffe::FinishedRace() {
    RaceHost& host = RaceHost::Get();
    host.IncNumberOfGiraffesFinished();
    if (m_isPlayer)
        host.FinishedSequence();
    m_playState = PlayState::POST_RACE;
    PlayRagdollAnimation("Winloop");
}
