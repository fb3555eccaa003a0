/*
 * Ends a pop-up and tells whoever opened it.
 */
#include "game/core/PopUpInfo.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace TBCore {

void PopUpInfo::Close() {
    // Taken out of the member first, so a repeated Close finds nothing left to run.
    std::function<void()> callback = std::move(m_closedCallback);
    m_closedCallback = nullptr;
    engine::Engine::Destroy(GetGameObject());
    if (callback)
        callback();
}

}  // namespace TBCore

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::PopUpInfo, PopUpInfo);
