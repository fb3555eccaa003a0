#pragma once
// A finish bubble at the end of the course. A racer walking into it finishes: the bubble
// bursts, shows the racer's placing ("1st", "2nd", ...) floating above the racer's head, and for
// the player starts the finish camera shot.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

class Giraffe;

/// A finish bubble.
class BubbleAtEnd : public engine::Component {
public:
    /// Units above the racer's head at which the placing floats.
    static constexpr float POSITION_TEXT_HEIGHT = 25.0f;

    static void Reflect(engine::TypeBuilder<BubbleAtEnd>& t);

    /// The racer has finished in this bubble (it counted itself finished first).
    void Burst(Giraffe& giraffe);
    /// True once burst.
    bool IsBurst() const { return m_isBurst; }
    /// The point on the ground under the bubble that opponents walk toward.
    engine::Transform* GroundPoint() const { return m_groundPoint.Get(); }
    /// Hides the burst effect (the skin and collider stay off).
    void HideBurstEffects();
    /// The racer that burst it (missing before, or once that racer is gone).
    Giraffe* GiraffeThatBurstMe() const;

    void Start();
    void Update();

    /// The burst effect, inactive until the burst.
    engine::Ref<engine::GameObject> m_burstEffects;
    /// Shown only when the player's racer bursts the bubble.
    engine::Ref<engine::GameObject> m_playerFinishedEffect;
    /// Shows the placing.
    engine::Ref<engine::TextMesh> m_positionText;
    /// On the ground under the bubble.
    engine::Ref<engine::Transform> m_groundPoint;

private:
    void PositionPositionText();

    bool m_isBurst = false;
    engine::Ref<Giraffe> m_giraffeThatBurstMe;
};
