#pragma once
// A one-dimensional value that travels to a destination under a fixed acceleration: it speeds
// up for the first part of the move and brakes at the same rate for the rest, arriving at rest.
// The racer drives its body scale and neck length with it, the camera its offsets.
//
// The position is never snapped to the destination: the move ends wherever the frame-by-frame
// integration has brought it, within about acceleration x deltaTime² of the target.

/// A value moving to a destination with bounded acceleration.
class AGInterpolator {
public:
    /// Places the value at position, at rest (the planned move times are kept).
    void Init(float position);
    /// Acceleration magnitude used by the next MoveTo (units per second squared).
    void SetAcceleration(float acceleration);
    /// Plans a move from the current position and velocity to destination.
    void MoveTo(float destination);
    /// Advances the move by deltaTime seconds and returns the new position.
    float Update(float deltaTime);

    /// Current value.
    float Position() const { return m_position; }
    /// Current rate of change (units per second).
    float Velocity() const { return m_velocity; }
    /// True while a move is in progress.
    bool Moving() const { return m_moving; }
    /// Signed acceleration applied now.
    float CurrentAcceleration() const { return m_currentAcceleration; }
    /// Move time at which the acceleration flips sign (seconds).
    float ReverseAccelerationTime() const { return m_reverseAccelerationTime; }
    /// Move time at which the move ends (seconds).
    float TotalMoveTime() const { return m_totalMoveTime; }
    /// Target of the current move.
    float Destination() const { return m_destination; }

private:
    float m_position = 0.0f;
    float m_velocity = 0.0f;
    float m_acceleration = 850.0f;
    float m_currentAcceleration = 0.0f;
    float m_time = 0.0f;
    float m_reverseAccelerationTime = 0.0f;
    float m_totalMoveTime = 0.0f;
    float m_originalPosition = 0.0f;
    float m_destination = 0.0f;
    bool m_reversed = false;
    bool m_moving = false;
};
