#pragma once
// One kill volume of a crusher: a box trigger that the crusher switches on for its kill frame
// only. A racer part entering it while it is live explodes the racer.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

/// A crusher's kill volume.
class CrusherComponent : public engine::Component {
public:
    using TriggerCallback = std::function<void(engine::Collider&)>;

    static void Reflect(engine::TypeBuilder<CrusherComponent>& t);

    /// Sets the callback invoked with every collider entering the live volume.
    void Init(TriggerCallback callback) { m_triggerEnterCallback = std::move(callback); }
    /// Switches the kill volume's trigger on or off.
    void EnableTriggerCollider(bool enable);
    /// True while the trigger is on.
    bool TriggerEnabled() const;

    void Start();
    void OnTriggerEnter(engine::Collider& other);

    /// The trigger box, live only in the crusher's kill frame.
    engine::Ref<engine::BoxCollider> m_triggerCollider;
    TriggerCallback m_triggerEnterCallback;
};
