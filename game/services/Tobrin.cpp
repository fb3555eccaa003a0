/*
 * Routes static calls from game code to the core, audio or haptics access held by the hub, looking
 * the access up on each call and keeping no pointer. That lets the start-up fill the hub, or a
 * reset empty it, at any time between calls. Without an access, reads fall back to a default,
 * sounds, haptics and pop-ups are dropped silently, and writes of values go through a check that
 * logs an error.
 */
#include "game/services/Tobrin.h"

#include "engine/core/Log.h"
#include "game/services/audio/AudioAccess.h"

using TBCore::CoreAccess;
using TBCore::Umbrella;

namespace {
// The result may be null and is valid only while the hub keeps its access, so use it within the
// call and don't store it.
CoreAccess* Core() {
    return Umbrella::Instance().Core();
}
}  // namespace

// Used by the setters, the list and map templates in the header included, because a lost write
// should leave a trace while a defaulted read need not. The caller still has to test the result
// for null.
CoreAccess* Tobrin::RequireCore(const std::string& what) {
    CoreAccess* core = Core();
    // The setters pass their bucket key as the text to log, so the message tells which bucket was
    // affected but not the sub-key.
    if (!core)
        engine::Log::Error("the services are not started; the value was not stored", what);
    return core;
}

// Without a core the answer is true, so play isn't held up, and closeCallback is discarded without
// being called.
bool Tobrin::CheckCanPlay(std::function<void()> closeCallback) {
    CoreAccess* core = Core();
    return core ? core->CheckForConnectionToPlay(std::move(closeCallback)) : true;
}

bool Tobrin::IsInAirplaneMode() {
    CoreAccess* core = Core();
    // Without a core the device counts as being online, so the answer is false.
    return core && core->IsAirplaneMode();
}

void Tobrin::PlaySFX(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                     bool looping, std::function<void()> callback, int channel, float pitch) {
    // Without an audio access the callback is destroyed unrun, so game logic must not depend on it
    // before the start-up.
    if (TBCore::AudioAccess* audio = Umbrella::Instance().Audio())
        audio->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Tobrin::PlayMusic(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                       bool looping, std::function<void()> callback, int channel, float pitch) {
    if (TBCore::AudioAccess* audio = Umbrella::Instance().Audio())
        audio->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

// The volume comes before the channel here, and both are plain numbers that convert into each
// other, so swapped arguments would still compile.
void Tobrin::PlayOneShotSFX(const TBAudio::AudioClipReference& clip, float volume, int channel,
                            float pitch) {
    if (TBCore::AudioAccess* audio = Umbrella::Instance().Audio())
        audio->PlayOneShotSFX(clip, volume, channel, pitch);
}

void Tobrin::TriggerHaptics(TBHaptics::Haptics::HapticType type) {
    if (TBCore::HapticsAccess* haptics = Umbrella::Instance().Haptics())
        haptics->Trigger(type);
}

void Tobrin::ShowPopUpInfo(std::function<void()> closedCallback,
                           const std::string& overrideBodyText) {
    // With no core no pop-up opens and closedCallback never runs.
    if (CoreAccess* core = Core())
        core->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// Does nothing and logs nothing before the start-up; any setter called that early has already
// reported its own refusal.
void Tobrin::Save() {
    if (CoreAccess* core = Core())
        core->SaveBucketData();
}

// The typed getters share this pattern: the core gets the default along with the keys, and the
// same default is returned directly when there is no core. A caller therefore can't tell a missing
// value from services that aren't started.
int32_t Tobrin::GetInt(const std::string& bucketKey, int32_t defaultValue,
                       const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}
float Tobrin::GetFloat(const std::string& bucketKey, float defaultValue,
                       const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}
bool Tobrin::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}
int64_t Tobrin::GetLong(const std::string& bucketKey, int64_t defaultValue,
                        const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}
std::string Tobrin::GetString(const std::string& bucketKey, const std::string& defaultValue,
                              const std::string& subKey) {
    CoreAccess* core = Core();
    return core ? core->GetString(bucketKey, defaultValue, subKey) : defaultValue;
}
// The typed setters share this pattern: RequireCore logs the bucket key and gives null before the
// start-up, and the value is then dropped, not queued for later.
void Tobrin::SetInt(const std::string& bucketKey, int32_t value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore(bucketKey))
        core->SetInt(bucketKey, value, subKey);
}
void Tobrin::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore(bucketKey))
        core->SetFloat(bucketKey, value, subKey);
}
void Tobrin::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore(bucketKey))
        core->SetBool(bucketKey, value, subKey);
}
void Tobrin::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore(bucketKey))
        core->SetLong(bucketKey, value, subKey);
}
void Tobrin::SetString(const std::string& bucketKey, const std::string& value,
                       const std::string& subKey) {
    if (CoreAccess* core = RequireCore(bucketKey))
        core->SetString(bucketKey, value, subKey);
}

// Built from GetInt and SetInt, so it follows their rules for missing values and missing services.
// With 4 stored and an increment of 3, it stores 7 and returns 7.
int32_t Tobrin::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey,
                                   int32_t increment) {
    int32_t value = GetInt(bucketKey, 0, subKey) + increment;
    SetInt(bucketKey, value, subKey);
    // The sum is returned whether or not it was stored: before the start-up, an increment of 1
    // reads 0, logs the refused write and returns 1.
    return value;
}
