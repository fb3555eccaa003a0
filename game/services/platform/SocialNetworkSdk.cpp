/*
 * Holds the current SDK in a single slot and simulates its start-up on the desktop. Init stores
 * the callback and starts a sequence; one frame later that sequence calls CompleteInitialisation,
 * which sets the flag and runs the callback. Calling CompleteInitialisation directly gets there
 * sooner.
 */
#include "game/services/platform/SocialNetworkSdk.h"

#include "engine/core/Log.h"
#include "game/services/SequenceRunner.h"

namespace TBGameplay {
namespace {
std::unique_ptr<SocialNetworkSdk>& SocialNetworkSlot() {
    static std::unique_ptr<SocialNetworkSdk> sdk = std::make_unique<SocialNetworkSdkDesktop>();
    return sdk;
}

engine::Sequence CompleteNextFrame(SocialNetworkSdkDesktop* sdk) {
    co_await engine::NextFrame();
    // The SDK may have been replaced meanwhile (tests); complete only the one that started.
    if (&SocialNetworkSdk::Current() == sdk)
        sdk->CompleteInitialisation();
}
}  // namespace

SocialNetworkSdk& SocialNetworkSdk::Current() {
    return *SocialNetworkSlot();
}

void SocialNetworkSdk::SetCurrent(std::unique_ptr<SocialNetworkSdk> sdk) {
    SocialNetworkSlot() = sdk ? std::move(sdk) : std::make_unique<SocialNetworkSdkDesktop>();
}

void SocialNetworkSdkDesktop::Init(std::function<void()> onInitComplete) {
    ++m_initCalls;
    engine::Log::Info("social-network SDK: initialise", "SocialNetworkSdk");
    m_pendingCompletion = std::move(onInitComplete);
    // With no runner the callback stays pending until CompleteInitialisation is called directly.
    if (TBCore::SequenceRunner* runner = TBCore::SequenceRunner::Instance())
        runner->StartSequence(CompleteNextFrame(this));
}

void SocialNetworkSdkDesktop::CompleteInitialisation() {
    // Lets the next-frame sequence arrive after a direct call without logging or completing twice.
    if (m_initialized && !m_pendingCompletion)
        return;
    m_initialized = true;
    engine::Log::Info("social-network SDK: initialised", "SocialNetworkSdk");
    // Moved out and cleared before the call, so a callback that calls Init again can store a new
    // one without it being wiped.
    std::function<void()> completion = std::move(m_pendingCompletion);
    m_pendingCompletion = nullptr;
    if (completion)
        completion();
}

void SocialNetworkSdkDesktop::ActivateApp() {
    ++m_activations;
    engine::Log::Info("social-network SDK: app activated", "SocialNetworkSdk");
}

}  // namespace TBGameplay
