#pragma once
// Relays the operating system's application messages (here: the low-memory warning) as static
// notifications, once the framework says it is ready to hear them.
#include "game/core/CoreCallback.h"
#include "game/services/BaseBehaviour.h"

namespace TBCore {

/// The application-message relay on its own persistent object.
class AppDelegateLoudspeaker final : public BaseBehaviour {
public:
    /// Raised when the system reports that memory is low.
    static inline Events::CoreCallback<> ReceivedMemoryWarning;

    /// From now on system messages are relayed.
    void SetReadyForMessages() { m_readyForMessages = true; }
    /// True once SetReadyForMessages was called.
    bool ReadyForMessages() const { return m_readyForMessages; }
    /// The platform's low-memory message: relayed when ready.
    void OnReceivedMemoryWarning();

private:
    bool m_readyForMessages = false;
};

}  // namespace TBCore
