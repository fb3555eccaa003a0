#pragma once
// What a racer, an opponent's steering or a course piece asks of the race around it: the race
// controller (screen pressing, whether the race is on, the delayed respawn and a free respawn
// position, the finisher count and the player's finished sequence),
// the respawn-point registry, and the course pieces a racer can walk into (fan winds, finish
// bubbles, camera movers).
//
// The race controller implements this and registers itself with SetCurrent while it lives; the
// racer test bed does the same. With nobody registered every query answers "nothing there": no
// screen press, no respawn points, no course triggers, and an exploded racer stays switched off.
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Giraffe;

/// The race a racer runs in.
class RaceHost {
public:
    virtual ~RaceHost() = default;

    /// The registered host, or a stand-in that answers "nothing there" (never null).
    static RaceHost& Get();
    /// Registers the host (nullptr unregisters). A host clears itself when it goes away.
    static void SetCurrent(RaceHost* host);
    /// True when host is the registered one.
    static bool IsCurrent(const RaceHost* host);

    /// True while the player holds the screen (every racer's step rate floor depends on it).
    virtual bool IsPressingScreen() const { return false; }
    /// An exploded racer asks to come back: the host calls giraffe.Respawn(nullptr) a second later.
    virtual void Respawn(Giraffe& /*giraffe*/) {}
    /// A free position near the respawn marker (its own position when nothing better is known).
    virtual engine::Vector3 GetRespawnPoint(engine::Transform* respawnPoint);
    /// True while the race is on (from GO to its end): the opponents steer only then.
    virtual bool IsRacing() const { return false; }
    /// Racers finished so far (the placing a burst finish bubble shows).
    virtual int NumberOfGiraffesFinished() const { return 0; }
    /// The finisher count goes up by one (before the bubble shows the racer's placing).
    virtual void IncNumberOfGiraffesFinished() {}
    /// The player's racer has finished: the host starts its finished sequence.
    virtual void FinishedSequence() {}

    /// The transform of respawn point index of the course, or nullptr.
    virtual engine::Transform* RespawnPointAt(int /*index*/) { return nullptr; }
    /// The respawn point whose zone contains position, or nullptr.
    virtual engine::Transform* NearbyRespawnPoint(const engine::Vector3& /*position*/) {
        return nullptr;
    }

    /// When trigger is a fan's wind volume (it carries a FanCollider): writes its wind (units per
    /// second) and returns true.
    virtual bool FanWindSpeed(engine::GameObject& trigger, engine::Vector3& wind);
    /// True when trigger is a finish bubble.
    virtual bool IsFinishBubble(engine::GameObject& /*trigger*/) { return false; }
    /// Bursts the finish bubble trigger for giraffe (after the racer has counted itself finished).
    virtual void BurstBubble(engine::GameObject& /*trigger*/, Giraffe& /*giraffe*/) {}
    /// When trigger is a camera mover: moves the camera for giraffe and returns true.
    virtual bool MoveCamera(engine::GameObject& /*trigger*/, Giraffe& /*giraffe*/) { return false; }
};
