// Any text read as an animation clip and as an animator controller: a broken file gives an error
// message, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetInfoEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;
    std::string error;
    auto document = engine::Assets::ParseJson(text, "fuzz.json");
    if (!document)
        return 0;
    if (auto clip = engine::AnimationClip::FromJson(*document, "fuzz.anim.json", error))
        (void)clip->Length();
    (void)engine::AnimatorController::FromJson(*document, "fuzz.controller.json", error);
    return 0;
}
