/*
 * Binds the wired event to scene data and registers PropagateEvent for calls by name.
 */
#include "game/course/EventPropagator.h"
#include "engine/scene/FieldCodec.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EventPropagator);

void EventPropagator::Reflect(TypeBuilder<EventPropagator>& t) {
    ENGINE_FIELD(t, m_event);
    t.Method("PropagateEvent", &EventPropagator::PropagateEvent);
}
