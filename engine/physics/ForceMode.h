#pragma once
// How a force or torque handed to a rigid body is applied.

namespace engine {

/// Force modes of Rigidbody::AddForce and Rigidbody::AddTorque.
enum class ForceMode {
    Force,           ///< continuous force (newtons), mass dependent, integrated over the next step
    Acceleration,    ///< continuous acceleration, mass independent, integrated over the next step
    Impulse,         ///< instant impulse (newton seconds), mass dependent, applied at once
    VelocityChange,  ///< instant change of velocity, mass independent, applied at once
};

}  // namespace engine
