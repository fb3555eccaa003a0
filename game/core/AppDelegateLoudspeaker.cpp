/*
 * Passes low-memory warnings on to subscribers; one that arrives before SetReadyForMessages is
 * dropped, not queued.
 */
#include "game/core/AppDelegateLoudspeaker.h"

namespace TBCore {

void AppDelegateLoudspeaker::OnReceivedMemoryWarning() {
    if (m_readyForMessages)
        ReceivedMemoryWarning.Raise();
}

}  // namespace TBCore

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::AppDelegateLoudspeaker, AppDelegateLoudspeaker);
