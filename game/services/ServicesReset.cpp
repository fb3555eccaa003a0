// The services' process-wide pieces (the hub and the platform bridges) start over with the
// engine, so a test or a second run in one process meets them as a fresh program does (the
// permission bridge, a core piece, starts over from its own file).
#include "engine/core/ResetHooks.h"
#include "game/services/Umbrella.h"
#include "game/services/platform/AnalyticsSdk.h"
#include "game/services/platform/AndroidBridge.h"
#include "game/services/platform/SocialNetworkSdk.h"

namespace {
void ResetServices() {
    TBCore::Umbrella::Instance().Clear();
    TBCore::AndroidBridge::SetCurrent(nullptr);
    TBGameplay::SocialNetworkSdk::SetCurrent(nullptr);
    TBGameplay::AnalyticsSdk::SetCurrent(nullptr);
}
}  // namespace

ENGINE_REGISTER_RESET(Services, &ResetServices);
