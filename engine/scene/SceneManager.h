#pragma once
// Loading and unloading scenes by name. A load (alone or added) completes at the start of the
// next frame; an unload happens in the background (also at the next frame) and reports when done.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Scene;
class GameObject;

/// Whether a load replaces the loaded scenes or is added to them.
enum class LoadSceneMode { Single, Additive };

/// Progress of a background load or unload.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    /// Why the load failed ("" when it did not); the scene is then not loaded.
    std::string error;
};

/// A scene name in the build list and its file (relative to the assets folder).
struct BuildEntry {
    std::string name;
    std::string path;
};

/// Static scene management.
class SceneManager {
public:
    /// The build list (which names exist). Read from assets/data/build.json when not set.
    static void SetBuildList(std::vector<BuildEntry> entries);
    /// Forgets the build list: the next use reads data/build.json of the assets folder again.
    static void ResetBuildList();
    static const std::vector<BuildEntry>& BuildList();
    /// True when name is in the build list.
    static bool IsInBuild(std::string_view name);
    /// Build index of name, or −1.
    static int BuildIndexOf(std::string_view name);

    /// Loads a scene of the build list at the start of the next frame.
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene at the start of the next frame; nullptr when none has that name.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    /// Loads a scene file now; a broken file leaves nothing behind and gives its message.
    static Result<Scene*> TryLoadSceneNow(std::string_view nameOrPath,
                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// TryLoadSceneNow for callers whose scene must load (tests, tools): throws SceneLoadError.
    static Scene* LoadSceneNow(std::string_view nameOrPath,
                               LoadSceneMode mode = LoadSceneMode::Single);
    /// An empty scene made in code, added to the loaded ones.
    static Scene* CreateScene(std::string name);

    /// The scene new objects go to.
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    /// A loaded scene with that name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    /// Loaded scenes (the persistent set included, last).
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    /// Moves a root object into the persistent set that survives scene loads.
    static void DontDestroyOnLoad(GameObject* go);
    /// The persistent set.
    static Scene* PersistentScene();

    /// Called after each scene load completes (scene, mode); returns an id for removal.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);
    /// Called when a load asked for with LoadScene fails (name, message); the failure is logged
    /// once and the frame goes on. Returns an id for removal.
    static int AddSceneLoadFailedListener(
        std::function<void(const std::string&, const std::string&)> listener);
    static void RemoveSceneLoadFailedListener(int id);
    /// Logs a scene's load error the first time it happens (a broken level met again later in
    /// the game is not said again).
    static void LogLoadErrorOnce(const std::string& name, const std::string& error);

    // The engine's side.
    /// Runs the loads and unloads asked for since the last frame.
    static void ProcessPending();
    /// Destroys every scene and starts a fresh empty active one.
    static void Reset();
};

}  // namespace engine
