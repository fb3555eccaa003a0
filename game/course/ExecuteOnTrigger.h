#pragma once
// Fires a designer-wired event whenever a trigger contact with its object begins (no filter on
// what entered).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/WiredEvent.h"

namespace engine {
class Collider;
}

namespace TBGameplay {

/// Runs wired calls on trigger entry.
class ExecuteOnTrigger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ExecuteOnTrigger>& t);
    void OnTriggerEnter(engine::Collider& other);

    engine::WiredEvent<> m_events;
};

}  // namespace TBGameplay
