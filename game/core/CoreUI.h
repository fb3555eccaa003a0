#pragma once
// The core UI: shows the framework's pop-ups from the templates of the scene's CoreUIInterface.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"

namespace engine {
class Canvas;
}

namespace TBCore {

class CoreUIInterface;

/// Pop-ups of the core framework.
class CoreUI {
public:
    /// Keeps the scene interface that supplies the templates (may be none).
    void Initialise(CoreUIInterface* coreUIInterface);
    /// Opens the information pop-up; closedCallback runs when it closes; a non-empty
    /// overrideBodyText replaces its body text. Without an interface or template nothing opens
    /// (logged), and a template without a PopUpInfo is reported and closed at once.
    void ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText);
    /// The force-connection pop-up template, or nullptr.
    std::shared_ptr<engine::Template> GetForceConnectionPopUp() const;
    /// The core UI's canvas, or nullptr.
    engine::Canvas* GetCanvas() const;
    /// The scene interface, or nullptr.
    CoreUIInterface* Interface() const;

private:
    engine::Ref<CoreUIInterface> m_interface;
};

}  // namespace TBCore
