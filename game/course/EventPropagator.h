#pragma once
// Relays a designer-wired event when called by name (from a button or an animation event).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/WiredEvent.h"

/// Fires its wired event on request.
class EventPropagator : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EventPropagator>& t);
    /// Invokes m_event.
    void PropagateEvent() { m_event.Invoke(Name()); }

    engine::WiredEvent<> m_event;
};
