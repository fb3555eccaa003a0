/*
 * Schedules its object's destruction as soon as the component awakes, so the delay must be set by
 * then; the default gives two seconds.
 */
#include "game/course/KillMePlease.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::KillMePlease, KillMePlease);

void KillMePlease::Reflect(TypeBuilder<KillMePlease>& t) {
    ENGINE_FIELD(t, m_killTime);
}

void KillMePlease::Awake() {
    Engine::Destroy(GetGameObject(), m_killTime);
}

}  // namespace TBGameplay
