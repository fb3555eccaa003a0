#include "game/common/AGInterpolator.h"

#include <cmath>

void AGInterpolator::Init(float position) {
    m_position = position;
    m_velocity = 0.0f;
    m_moving = false;
}

void AGInterpolator::SetAcceleration(float acceleration) {
    m_acceleration = acceleration;
}

void AGInterpolator::MoveTo(float destination) {
    const float p = m_position;
    const float v = m_velocity;
    const float A = m_acceleration;
    m_destination = destination;
    m_originalPosition = p;
    m_time = 0.0f;
    m_reversed = false;
    m_moving = true;

    // Braking to rest from v takes s seconds and covers b (signed).
    const float s = std::fabs(v / A);
    const float b = s * (v * 0.5f);
    const float a = (destination - p < b) ? -A : A;
    m_currentAcceleration = a;
    // What is left to cover once the value would have braked to rest.
    const float r = destination - p - b;

    if (v * a >= 0.0f) {
        // Already heading for the destination (or at rest): speed up to e, then brake.
        const float e = std::sqrt(v * v + r * a);
        float t1 = (e - v) / a;
        if (!(t1 > 0.0f))
            t1 = (-v - e) / a;
        m_reverseAccelerationTime = t1;
        m_totalMoveTime = s + 2.0f * t1;
    } else {
        // Moving away: brake to rest in s, then accelerate for x and decelerate for x.
        const float e = std::sqrt(r * a);
        float x = e / a;
        if (!(x > 0.0f))
            x = -e / a;
        m_reverseAccelerationTime = s + x;
        m_totalMoveTime = s + 2.0f * x;
    }
}

float AGInterpolator::Update(float deltaTime) {
    if (!m_moving)
        return m_position;
    m_position += m_velocity * deltaTime;
    m_velocity += m_currentAcceleration * deltaTime;
    m_time += deltaTime;
    if (!m_reversed && m_time > m_reverseAccelerationTime) {
        m_currentAcceleration = -m_currentAcceleration;
        m_reversed = true;
    } else if (m_time > m_totalMoveTime) {
        m_velocity = 0.0f;
        m_moving = false;
    }
    return m_position;
}
