#pragma once
// Steers a racer toward a free finish bubble along a path over the course's navigation mesh.
// Every racer carries one: on opponents it drives the racer; on the player's racer it is off
// with the virtual joypad and, with press-to-move, only aims the racer (the race controller
// decides whether it moves). Opponents wait in pause zones until a hazard's cycle allows.
#include <vector>

#include "engine/core/DebugLines.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Collider;
}

class BubbleAtEnd;
class Giraffe;

/// The opponent steering.
class AIController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AIController>& t);
    ~AIController() override;

    /// The next steering point asks for a fresh path (after a respawn).
    void ForcePathRecalculation() { m_forceRecalculation = true; }
    /// Heads for the first free finish bubble.
    void FindNextTarget();
    /// One steering step toward the current path corner (the point is not used).
    void MoveTowards(const engine::Vector3& point);
    /// The path corner to steer to now; the world origin without a usable path.
    engine::Vector3 NextTargetPoint();
    /// Draws the current path as red lines between its corners into the debug sink, when the
    /// controllers are given one (a development aid without effect on play).
    void DrawPath();

    /// The bubble this racer heads for (missing when none).
    BubbleAtEnd* Target() const;
    /// The current path.
    const engine::NavMeshPath& Path() const { return m_path; }
    /// False while waiting in a pause zone.
    bool OkToMoveForward() const { return m_okToMoveForward; }
    /// Index of the path corner steered to.
    int NextCornerIndex() const { return m_nextTargetPoint; }

    void Start();
    /// A racer switched back on (a respawn) is held by no zone until the physics finds it in one.
    void OnEnable() { m_okToMoveForward = true; }
    /// A racer switched off takes its path off the debug sink.
    void OnDisable();
    void Update();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerStay(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

    /// Where every controller draws its path (null, the default: nowhere).
    static void SetDebugLineSink(engine::DebugLineSink* sink) { s_debugSink = sink; }

    /// A navigation agent of the racer; the steering does not use it.
    engine::Ref<engine::Component> m_navMeshAgent;
    /// The racer this controller drives.
    engine::Ref<Giraffe> m_giraffe;

private:
    bool IsPauseZone(const engine::Collider& other) const;

    engine::Ref<BubbleAtEnd> m_target;
    engine::NavMeshPath m_path;
    float elapsed = 0.0f;
    bool m_forceRecalculation = false;
    bool m_okToMoveForward = true;
    int m_nextTargetPoint = 0;
    static inline engine::DebugLineSink* s_debugSink = nullptr;
};
