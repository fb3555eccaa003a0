/*
 * Keeps the process's analytics SDK in one replaceable slot, filled with the desktop version on
 * first use.
 */
#include "game/services/platform/AnalyticsSdk.h"

#include "engine/core/Log.h"

namespace TBGameplay {
namespace {
std::unique_ptr<AnalyticsSdk>& AnalyticsSlot() {
    static std::unique_ptr<AnalyticsSdk> sdk = std::make_unique<AnalyticsSdkDesktop>();
    return sdk;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Current() {
    return *AnalyticsSlot();
}

void AnalyticsSdk::SetCurrent(std::unique_ptr<AnalyticsSdk> sdk) {
    // The slot is never left empty, so Current can dereference it unchecked.
    AnalyticsSlot() = sdk ? std::move(sdk) : std::make_unique<AnalyticsSdkDesktop>();
}

void AnalyticsSdkDesktop::Initialize() {
    ++m_initializeCalls;
    engine::Log::Info("analytics SDK: initialise", "AnalyticsSdk");
}

}  // namespace TBGameplay
