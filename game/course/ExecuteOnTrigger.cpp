/*
 * Turns a trigger contact into one invocation of the wired calls in m_events, passing Name() and
 * ignoring the collider.
 */
#include "game/course/ExecuteOnTrigger.h"
#include "engine/scene/FieldCodec.h"

using namespace engine;

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ExecuteOnTrigger, ExecuteOnTrigger);

void ExecuteOnTrigger::Reflect(TypeBuilder<ExecuteOnTrigger>& t) {
    ENGINE_FIELD(t, m_events);
}

void ExecuteOnTrigger::OnTriggerEnter(Collider& /*other*/) {
    m_events.Invoke(Name());
}

}  // namespace TBGameplay
