#pragma once
// An information pop-up: a body text and a close button (wired in data to "Close").
#include <functional>
#include <string>

#include "engine/scene/FieldCodec.h"
#include "game/services/BaseBehaviour.h"

namespace TBCore {

/// The root component of the information pop-up template.
class PopUpInfo final : public BaseBehaviour {
public:
    /// Text shown in the pop-up's body (designer-set; a caller may replace it).
    std::string m_bodyText;

    /// Runs when the pop-up closes (once).
    void SetClosedCallback(std::function<void()> callback) {
        m_closedCallback = std::move(callback);
    }
    /// Closes the pop-up: runs the closed callback and removes the pop-up's object.
    void Close();

    static void Reflect(engine::TypeBuilder<PopUpInfo>& t) {
        ENGINE_FIELD(t, m_bodyText);
        t.Method("Close", &PopUpInfo::Close);
    }

private:
    std::function<void()> m_closedCallback;
};

}  // namespace TBCore
