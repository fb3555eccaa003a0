#pragma once
// The racer's gait as pure arithmetic: the foot clock, the body height servo, the heading lag,
// the sway, the step arc, the off-edge timer and the acceleration limit. Giraffe and Leg run
// these on their own fields every frame and physics step; keeping them free of scene objects
// lets each rule be checked on its own.
#include "engine/math/Math.h"

/// Pure functions of the racer's gait.
class GaitMath {
public:
    /// Seconds off the edge after which a racer explodes.
    static constexpr float MAX_OFF_EDGE_TIME_BEFORE_EXPLODE = 3.0f;
    /// Largest turn rate of the body, degrees per second.
    static constexpr float MAX_TURN_RATE = 60.0f;
    /// Turn rate per degree of heading error (a first-order lag of gain 2 per second).
    static constexpr float TURN_GAIN = 2.0f;
    /// The body rises at this many times the remaining gap per second.
    static constexpr float RISE_GAIN = 3.0f;
    /// The body sinks at most this fast, units per second.
    static constexpr float MAX_SINK_SPEED = 100.0f;
    /// Body height above the lowest ground while some foot is over a gap.
    static constexpr float OFF_EDGE_BODY_HEIGHT = 3.0f;
    /// Largest acceleration the racer's own driving gives its body on the ground (units per
    /// second²). The torso hangs from the racer by a hip joint that breaks above a force; at
    /// this rate the joint holds the torso's weight and its pull with room to spare, so walking
    /// the course (steps, crests, ramp seams, legs growing or shrinking, a gust setting in) never
    /// breaks it, while a knock from a hazard or a landing from a fall still can.
    static constexpr float MAX_DRIVE_ACCELERATION = 1500.0f;

    /// Advances the foot clock by dt: both timers gain dt, and every whole step period held by
    /// feetTimer is taken out of it. Returns how many foot slots fell due (each starts one
    /// step). The sway clock then wraps so it stays in (0, 4 periods].
    static int AdvanceFootClock(float& feetTimer, float& cumulativeTimer, float period, float dt);
    /// The foot after foot, wrapping at legCount: feet step in the order 0, 1, 2, 3, 0, ...
    static int NextFoot(int foot, int legCount);

    /// The body height after one physics step of dt: rises at three times the gap to its
    /// standing height per second, sinks at most 100 units per second. lowestGround is the
    /// lowest ground under a foot that has ground; over a gap the standing height is 3 above
    /// it. lyingOnBelly is set when over a gap and no more than 1 unit above that height.
    static float ServoHeight(float bodyY, float lowestGround, bool offEdge, float straightLegHeight,
                             float dt, bool& lyingOnBelly);

    /// The velocity change of one physics step on the ground, eased: the vertical speed towards
    /// a lower standing height never exceeds what can still be stopped at maxAcceleration over
    /// the remaining gap (heightGap: standing height minus body height), and the whole change
    /// is capped at maxAcceleration × dt. currentVelocity is the body's velocity before it.
    static engine::Vector3 EaseDriveChange(const engine::Vector3& change,
                                           const engine::Vector3& currentVelocity, float heightGap,
                                           float maxAcceleration, float dt);

    /// The heading (degrees) after one physics step of dt turning towards the direction of
    /// the world-form planar velocity g (x = world X, y = world Z): a lag of gain 2 per second
    /// capped at 60 degrees per second. A racer at |g| ≤ 1 keeps its heading.
    static float TurnTowardsMotion(float heading, const engine::Vector3& g, float dt);
    /// The heading (degrees) of a world-form planar velocity: 0 along world +X, −90 along +Z.
    static float HeadingOfMotion(const engine::Vector3& g);

    /// Sway (roll) angle in degrees: one full roll per four step periods, in time with the
    /// foot clock.
    static float SwayAngle(float magnitude, float phaseDegrees, float cumulativeTimer,
                           float stepFrequency);

    /// The foot's point at step progress t (0 to 1) from `from` to `to`: eased in and out
    /// along the line, lifted on an arch of height distance / 2 at its middle.
    static engine::Vector3 StepArcPoint(const engine::Vector3& from, const engine::Vector3& to,
                                        float distance, float t);

    /// Counts the off-edge time: grows by dt while off the edge, 0 on the ground. True when
    /// the racer has now been off the edge longer than the limit and explodes.
    static bool AdvanceOffEdgeTimer(float& offEdgeTimer, bool offEdge, float dt);

    /// current moved towards desired by at most acceleration x dt (taking desired exactly once
    /// within reach).
    static engine::Vector2 AccelerateTowards(const engine::Vector2& current,
                                             const engine::Vector2& desired, float acceleration,
                                             float dt);

    /// The fan wind gusting twice a second between 67% and 133% of its strength.
    static engine::Vector3 WindGust(const engine::Vector3& windSpeed, float windTimer);
};
