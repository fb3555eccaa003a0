/*
 * Works out the gait from the arguments alone; the timers and the belly flag come back through
 * references, so the caller owns all state between steps. The foot clock says how many steps fall
 * due and also drives the sway. Height and velocity are handled separately: one function gives the
 * height to aim for, another limits the velocity change used to get there.
 */
#include "game/racer/GaitMath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "game/common/Utils.h"

using namespace engine;

int GaitMath::AdvanceFootClock(float& feetTimer, float& cumulativeTimer, float period, float dt) {
    assert(period > 0.0f && "the step frequency must be positive");
    feetTimer += dt;
    cumulativeTimer += dt;
    int due = 0;
    // One long frame can owe several steps: with a period of 0.25 and a timer reaching 0.6, two
    // fall due and 0.1 carries over.
    while (feetTimer > period) {
        feetTimer -= period;
        ++due;
    }
    const float cycle = 4.0f * period;
    while (cumulativeTimer > cycle)
        cumulativeTimer -= cycle;
    return due;
}

int GaitMath::NextFoot(int foot, int legCount) {
    const int next = foot + 1;
    return next >= legCount ? 0 : next;
}

float GaitMath::ServoHeight(float bodyY, float lowestGround, bool offEdge, float straightLegHeight,
                            float dt, bool& lyingOnBelly) {
    const float gap = lowestGround + (offEdge ? OFF_EDGE_BODY_HEIGHT : straightLegHeight) - bodyY;
    lyingOnBelly = gap > -1.0f && offEdge;
    if (gap > 0.0f)
        return bodyY + gap * RISE_GAIN * dt;
    // The gap is zero or negative here, so the larger value is the smaller drop and the body never
    // sinks past its target.
    return bodyY + std::max(-MAX_SINK_SPEED * dt, gap);
}

Vector3 GaitMath::EaseDriveChange(const Vector3& change, const Vector3& currentVelocity,
                                  float heightGap, float maxAcceleration, float dt) {
    Vector3 c = change;
    // From v² = 2ad: a gap of -3 at 1500 units per second² allows a sinking speed of about 94.9.
    if (heightGap < 0.0f) {
        // Sinking: no faster than a speed that can still be stopped over the gap left.
        const float stoppable = std::sqrt(2.0f * maxAcceleration * -heightGap);
        const float vy = currentVelocity.y + c.y;
        if (vy < -stoppable)
            c.y = -stoppable - currentVelocity.y;
    }
    const float limit = maxAcceleration * dt;
    const float m = Vec::Magnitude(c);
    // Scaling the whole vector keeps its direction, so a large planar change also shrinks the
    // vertical part.
    if (m > limit && m > 0.0f)
        c *= limit / m;
    return c;
}

float GaitMath::HeadingOfMotion(const Vector3& g) {
    return std::atan2(-g.y, g.x) * Mathf::Rad2Deg;
}

float GaitMath::TurnTowardsMotion(float heading, const Vector3& g, float dt) {
    if (Vec::Magnitude(g) <= 1.0f)
        return heading;
    const float diff = Utils::UnwindAngle(HeadingOfMotion(g) - heading);
    // The cap takes over at an error of 30 degrees; an error of 10 turns at 20 degrees per second.
    const float rate = std::min(std::fabs(diff) * TURN_GAIN, MAX_TURN_RATE);
    // A zero difference turns nothing (the sign of 0 would not matter: the rate is 0).
    return heading + rate * (diff >= 0.0f ? 1.0f : -1.0f) * dt;
}

float GaitMath::SwayAngle(float magnitude, float phaseDegrees, float cumulativeTimer,
                          float stepFrequency) {
    // Four step periods add exactly 2π, so at a steady frequency the clock's wrap causes no jump
    // in the roll.
    return magnitude * std::sin(phaseDegrees * Mathf::PI / 180.0f +
                                cumulativeTimer * (stepFrequency * 0.5f) * Mathf::PI);
}

Vector3 GaitMath::StepArcPoint(const Vector3& from, const Vector3& to, float distance, float t) {
    const float angle = t * Mathf::PI;
    // At t = 0.25 the foot has covered only about 15% of the line but is already at 71% of its
    // peak lift.
    const float t2 = (1.0f - std::cos(angle)) * 0.5f;
    const float height = std::sin(angle) * distance;
    return Vector3(Mathf::LerpUnclamped(from.x, to.x, t2),
                   Mathf::LerpUnclamped(from.y, to.y, t2) + height * 0.5f,
                   Mathf::LerpUnclamped(from.z, to.z, t2));
}

bool GaitMath::AdvanceOffEdgeTimer(float& offEdgeTimer, bool offEdge, float dt) {
    if (!offEdge) {
        offEdgeTimer = 0.0f;
        return false;
    }
    offEdgeTimer += dt;
    return offEdgeTimer > MAX_OFF_EDGE_TIME_BEFORE_EXPLODE;
}

Vector2 GaitMath::AccelerateTowards(const Vector2& current, const Vector2& desired,
                                    float acceleration, float dt) {
    const Vector2 diff = desired - current;
    const float reach = acceleration * dt;
    const float length = Vec::Magnitude(diff);
    // With a non-negative reach, the strict comparison also keeps a zero length out of the
    // division.
    if (length > reach)
        return current + diff / length * reach;
    return desired;
}

Vector3 GaitMath::WindGust(const Vector3& windSpeed, float windTimer) {
    return windSpeed * (1.0f + 0.33f * std::sin(windTimer * 2.0f * Mathf::PI * 2.0f));
}
