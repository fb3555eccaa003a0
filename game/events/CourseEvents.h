#pragma once
// The moments of the course's hazards and pickups that sound, haptics and the race report hook
// into, each raised from one place: the crusher's kill frame, a fan's wind starting, a
// breakable or pickup bursting, a pickup taken by a foot, a racer shoved by a moving obstacle.
// Handlers are static callback lists (subscribe, keep the id, unsubscribe when going away).
#include "engine/math/Math.h"
#include "game/core/CoreCallback.h"

namespace engine {
class GameObject;
}
class Crusher;
class IntermittantFan;
class Giraffe;

/// Static hooks on course events.
struct CourseEvents {
    template <class... A>
    using Callback = TBCore::Events::CoreCallback<A...>;

    /// A crusher's jaws close (its kill frame): the crusher and the shake strength it gave (0..1).
    static inline Callback<Crusher&, float> s_crusherSlam;
    /// A fan's air stream starts (the blades spin up; the wind follows shortly after).
    static inline Callback<IntermittantFan&> s_fanStarted;
    /// A breakable burst at a world position.
    static inline Callback<const engine::Vector3&> s_destructibleBurst;
    /// A breakable was hit and survived, at a world position.
    static inline Callback<const engine::Vector3&> s_destructibleHit;
    /// A pickup was taken by a racer's foot (racer may be null when no racer owns the foot).
    static inline Callback<const engine::Vector3&, Giraffe*> s_pickupTaken;
    /// A racer touched a body on the "MovingObstacle" layer and is being shoved by it.
    static inline Callback<Giraffe&, engine::GameObject&> s_hazardShove;
};
