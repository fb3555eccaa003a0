#include "game/course/EventPropagator.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EventPropagator);

void EventPropagator::Reflect(TypeBuilder<EventPropagator>& t) {
    t.Field("m_event", &EventPropagator::m_event);
    t.Method("PropagateEvent", &EventPropagator::PropagateEvent);
}
