#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"

namespace engine {
namespace {
// A request waiting for ProcessPending. The operation is shared with the caller, who may drop it
// without affecting the request; mode matters only for loads.
struct PendingOp {
    enum Kind { LOAD, UNLOAD } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
};
struct State {
    std::vector<BuildEntry> build;
    // Tells an unread list from an empty one: after SetBuildList({}) the list stays empty and the
    // file is not consulted.
    bool buildRead = false;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes
    std::unique_ptr<Scene> persistent;
    // Not owned. Null means that the next GetActiveScene makes an empty scene.
    Scene* active = nullptr;
    std::vector<PendingOp> pending;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners;
    std::vector<std::pair<int, std::function<void(const std::string&, const std::string&)>>>
        failListeners;
    std::set<std::string> reportedErrors;
    // Feeds both listener lists and is not set back by Reset, so an id kept from before a Reset
    // cannot remove a newer listener.
    int nextListener = 1;
};
State& S() {
    static State* s = new State();  // never destroyed, like the objects it owns
    return *s;
}

void ReadBuildList() {
    State& s = S();
    if (s.buildRead)
        return;
    s.buildRead = true;
    auto text = Assets::ReadText("data/build.json");
    if (!text)
        return;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& e : j.at("scenes"))
            s.build.push_back({e.at("name").get<std::string>(), e.at("path").get<std::string>()});
    } catch (const std::exception& e) {
        Log::Error(std::string("bad build list: ") + e.what(), "data/build.json");
    }
}

Scene* EnsureActive() {
    State& s = S();
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>("Untitled", "", -1));
        s.active = s.scenes.back().get();
    }
    return s.active;
}

// The loaded flag drops first, so GetSceneByName no longer finds the scene while it is torn down.
// The engine systems are told while its objects still exist; erasing the entry at the end frees
// the scene.
void Unload(Scene* scene) {
    State& s = S();
    scene->SetLoaded(false);
    for (EngineSystem* sys : EngineSystems::All())
        sys->OnSceneUnloading(*scene);
    scene->DestroyAll();
    // Looked up only after the systems and DestroyAll have run: a scene added in the meantime
    // could invalidate an earlier iterator.
    auto it =
        std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (s.active == scene)
        s.active = nullptr;
    if (it != s.scenes.end())
        s.scenes.erase(it);
    // The longest-loaded remaining scene takes over as the active one.
    if (!s.active && !s.scenes.empty())
        s.active = s.scenes.front().get();
}

Scene* DoLoad(std::string_view nameOrPath, LoadSceneMode mode) {
    State& s = S();
    ReadBuildList();
    std::string name(nameOrPath), path(nameOrPath);
    int index = SceneManager::BuildIndexOf(nameOrPath);
    if (index >= 0) {
        path = s.build[size_t(index)].path;
    } else {
        auto slash = name.find_last_of('/');
        name = name.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.size() > 5 && name.ends_with(".json"))
            name.resize(name.size() - 5);
    }
    auto parsed = Assets::ReadJson(path);
    if (!parsed) {
        const std::string& error = parsed.Error();
        throw SceneLoadError(error.starts_with(path) ? error : path + ": " + error);
    }
    const nlohmann::json& doc = *parsed;
    if (mode == LoadSceneMode::Single) {
        while (!s.scenes.empty())
            Unload(s.scenes.back().get());
        Time::Mutable().levelLoadTime = Time::Mutable().time;
    }
    s.scenes.push_back(std::make_unique<Scene>(name, path, index));
    Scene* scene = s.scenes.back().get();
    Scene* previousActive = s.active;
    if (mode == LoadSceneMode::Single || !s.active)
        s.active = scene;
    try {
        LoadSceneDocument(doc, path, *scene);
    } catch (...) {
        // The reader destroyed what it had built; the scene itself goes too.
        auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                               [&](auto& p) { return p.get() == scene; });
        if (it != s.scenes.end())
            s.scenes.erase(it);
        s.active = mode == LoadSceneMode::Single ? nullptr : previousActive;
        throw;
    }
    for (EngineSystem* sys : EngineSystems::All())
        sys->OnSceneLoaded(*scene);
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners)
        fn(*scene, mode);
    return scene;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
    S().build = std::move(entries);
    S().buildRead = true;
}
void SceneManager::ResetBuildList() {
    S().build.clear();
    S().buildRead = false;
}
const std::vector<BuildEntry>& SceneManager::BuildList() {
    ReadBuildList();
    return S().build;
}
bool SceneManager::IsInBuild(std::string_view name) {
    return BuildIndexOf(name) >= 0;
}
// Exact, case-sensitive match; with duplicate names the first entry wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& b = BuildList();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name)
            return int(i);
    return -1;
}

// The name is not checked here: an unknown one shows up later as the operation's error.
std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({PendingOp::LOAD, std::string(name), mode, op});
    return op;
}

// Sees loaded scenes only, so a load that is still queued cannot be cancelled this way.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name))
        return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    // Unloads ignore the mode; it only fills the field.
    S().pending.push_back({PendingOp::UNLOAD, std::string(name), LoadSceneMode::Additive, op});
    return op;
}

Result<Scene*> SceneManager::TryLoadSceneNow(std::string_view nameOrPath, LoadSceneMode mode) {
    try {
        return DoLoad(nameOrPath, mode);
    } catch (const SceneLoadError& e) {
        return Result<Scene*>::Fail(e.what());
    }
}

Scene* SceneManager::LoadSceneNow(std::string_view nameOrPath, LoadSceneMode mode) {
    return DoLoad(nameOrPath, mode);
}

// Does not make the scene active. With nothing else loaded, GetActiveScene after this still
// creates its own "Untitled" scene.
Scene* SceneManager::CreateScene(std::string name) {
    S().scenes.push_back(std::make_unique<Scene>(std::move(name), "", -1));
    return S().scenes.back().get();
}

Scene* SceneManager::GetActiveScene() {
    return EnsureActive();
}
void SceneManager::SetActiveScene(Scene* scene) {
    S().active = scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& sc : S().scenes)
        if (sc->Name() == name && sc->IsLoaded())
            return sc.get();
    return nullptr;
}

int SceneManager::SceneCount() {
    return int(S().scenes.size()) + (S().persistent ? 1 : 0);
}
// The persistent scene comes after the loaded ones: with two loaded, index 2 gives it, or null
// when it has not been created.
Scene* SceneManager::GetSceneAt(int index) {
    State& s = S();
    if (index < int(s.scenes.size()))
        return s.scenes[size_t(index)].get();
    return s.persistent.get();
}

Scene* SceneManager::PersistentScene() {
    State& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
        s.persistent->SetPersistent(true);
    }
    return s.persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go)
        return;
    Transform* t = go->GetTransform();
    if (t->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects", go->Name());
        return;
    }
    Scene* from = go->GetScene();
    if (from == PersistentScene())
        return;
    if (from)
        from->RemoveRoot(go);
    // Removed from its old scene first, so the object is not a root of two scenes at once.
    PersistentScene()->AddRoot(go);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    int id = S().nextListener++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}
int SceneManager::AddSceneLoadFailedListener(
    std::function<void(const std::string&, const std::string&)> listener) {
    int id = S().nextListener++;
    S().failListeners.emplace_back(id, std::move(listener));
    return id;
}
// Only the message decides whether it is new; the same text under another name is not logged
// again.
void SceneManager::LogLoadErrorOnce(const std::string& name, const std::string& error) {
    if (S().reportedErrors.insert(error).second)
        Log::Error(error, name);
}
void SceneManager::RemoveSceneLoadFailedListener(int id) {
    auto& l = S().failListeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}
void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

void SceneManager::ProcessPending() {
    State& s = S();
    // The queue is taken out whole, so requests made by hooks or listeners during this run wait
    // for the next call.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (PendingOp& p : pending) {
        if (p.kind == PendingOp::LOAD) {
            // A broken scene never escapes the frame: it is said once and the game goes on.
            Result<Scene*> loaded = TryLoadSceneNow(p.name, p.mode);
            if (!loaded) {
                LogLoadErrorOnce(p.name, loaded.Error());
                p.op->error = loaded.Error();
                auto failListeners = s.failListeners;
                for (auto& [id, fn] : failListeners)
                    fn(p.name, loaded.Error());
            }
        } else if (Scene* sc = GetSceneByName(p.name)) {
            // Looked up again because an earlier operation, such as a Single load, may have
            // removed the scene; then nothing is unloaded and the operation still ends as done.
            Unload(sc);
        }
        p.op->progress = 1.0f;
        // Also set after a failure, so callers tell the outcome by error. Fail listeners have run
        // by now and saw isDone still false.
        p.op->isDone = true;
    }
}

// Unlike Unload, this does not notify the engine systems, and the active scene stays null until
// GetActiveScene is next called.
void SceneManager::Reset() {
    State& s = S();
    s.pending.clear();
    while (!s.scenes.empty()) {
        Scene* sc = s.scenes.back().get();
        sc->SetLoaded(false);
        sc->DestroyAll();
        s.scenes.pop_back();
    }
    if (s.persistent) {
        s.persistent->DestroyAll();
        s.persistent.reset();
    }
    s.active = nullptr;
    s.listeners.clear();
    s.failListeners.clear();
    s.reportedErrors.clear();
    // The build list is read again from the assets folder of the next run (a test may have
    // read it from a folder of its own).
    s.build.clear();
    s.buildRead = false;
}

}  // namespace engine
