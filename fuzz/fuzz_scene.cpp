// Any text read as a scene and as a template: every object, component, field, reference and
// placed template of the real game. A broken file must end as a load error naming the file,
// never a crash, a hang or a leak, and nothing of it may stay in the scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetInfoEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;
    std::string error;
    auto document = engine::Assets::ParseJson(text, "fuzz.json");
    if (!document)
        return 0;
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    try {
        engine::LoadSceneDocument(*document, "fuzz.json", *engine::SceneManager::GetActiveScene());
        e.Tick(1.0f / 60.0f);
    } catch (const engine::SceneLoadError&) {
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            if (!engine::SceneManager::GetSceneAt(i)->RootObjects().empty())
                __builtin_trap();
    }
    auto templ = engine::Template::FromJson(*document, "fuzz-template.json");
    (void)engine::CheckTemplate(*templ);
    (void)engine::TryInstantiate(*templ);
    e.Reset();
    return 0;
}
