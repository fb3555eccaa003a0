#include "game/course/ExecuteOnTrigger.h"

using namespace engine;

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ExecuteOnTrigger, ExecuteOnTrigger);

void ExecuteOnTrigger::Reflect(TypeBuilder<ExecuteOnTrigger>& t) { t.Field("m_events", &ExecuteOnTrigger::m_events); }

void ExecuteOnTrigger::OnTriggerEnter(Collider& /*other*/) { m_events.Invoke(Name()); }

}  // namespace TBGameplay
