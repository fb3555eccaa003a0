/*
 * Opens pop-ups from the scene's templates and passes on what the interface holds. ShowPopUpInfo
 * instantiates the template under the canvas, then hands the body text and the callback to the new
 * PopUpInfo, whose Close runs that callback later. Initialise supplies the interface; until then
 * the getters return nullptr.
 */
#include "game/core/CoreUI.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/CoreUIInterface.h"
#include "game/core/PopUpInfo.h"

namespace TBCore {

void CoreUI::Initialise(CoreUIInterface* coreUIInterface) {
    m_interface = engine::Ref<CoreUIInterface>(coreUIInterface);
}

void CoreUI::ShowPopUpInfo(std::function<void()> closedCallback,
                           const std::string& overrideBodyText) {
    CoreUIInterface* ui = m_interface.Get();
    if (!ui || !ui->m_popUpInfo) {
        engine::Log::Info("no information pop-up in this scene; nothing shown", "CoreUI");
        return;
    }
    engine::Canvas* canvas = ui->m_canvas.Get();
    engine::Result<engine::GameObject*> shown =
        engine::TryInstantiate(*ui->m_popUpInfo, canvas ? canvas->GetTransform() : nullptr);
    // A failed instantiation counts as a pop-up already closed, so a caller waiting on the
    // callback can go on.
    if (!shown) {
        if (closedCallback)
            closedCallback();
        return;
    }
    engine::GameObject* popUp = *shown;
    PopUpInfo* info = popUp->GetComponentInChildren<PopUpInfo>(true);
    if (!info) {
        engine::Log::Error("the information pop-up template has no PopUpInfo; closed at once",
                           ui->m_popUpInfo->AssetPath());
        // The instance already exists here and is removed first, since no PopUpInfo could ever
        // close it.
        engine::Engine::Destroy(popUp);
        if (closedCallback)
            closedCallback();
        return;
    }
    // An empty override keeps the text set in the template.
    if (!overrideBodyText.empty())
        info->m_bodyText = overrideBodyText;
    info->SetClosedCallback(std::move(closedCallback));
}

CoreUIInterface* CoreUI::Interface() const {
    return m_interface.Get();
}

engine::Canvas* CoreUI::GetCanvas() const {
    CoreUIInterface* ui = m_interface.Get();
    return ui ? ui->m_canvas.Get() : nullptr;
}

std::shared_ptr<engine::Template> CoreUI::GetForceConnectionPopUp() const {
    CoreUIInterface* ui = m_interface.Get();
    return ui ? ui->m_forceConnectionPopUp : nullptr;
}

}  // namespace TBCore
