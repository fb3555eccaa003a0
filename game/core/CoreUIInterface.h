#pragma once
// The scene's side of the core UI: the pop-up templates the level designer supplies.
#include <memory>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "game/services/BaseBehaviour.h"

namespace TBCore {

/// Designer-set pop-up templates of the core UI.
class CoreUIInterface final : public BaseBehaviour {
public:
    /// The information pop-up (its root carries a PopUpInfo).
    std::shared_ptr<engine::Template> m_popUpInfo;
    /// The pop-up that asks the player to go online.
    std::shared_ptr<engine::Template> m_forceConnectionPopUp;
    /// The canvas the core UI draws on (pop-ups are placed under it when set).
    engine::Ref<engine::Canvas> m_canvas;

    static void Reflect(engine::TypeBuilder<CoreUIInterface>& t) {
        ENGINE_FIELD(t, m_popUpInfo);
        ENGINE_FIELD(t, m_forceConnectionPopUp);
        ENGINE_FIELD(t, m_canvas);
    }
};

}  // namespace TBCore
