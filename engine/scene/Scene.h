#pragma once
// A loaded scene: a named set of root objects. Scenes are loaded by name from the build list
// (SceneManager); the persistent set that survives loads is a scene of its own.
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A scene and its root objects.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    /// The file it came from ("" for a scene made in code).
    const std::string& Path() const { return m_path; }
    /// Index in the build list, or −1.
    int BuildIndex() const { return m_buildIndex; }
    /// True while loaded (false once its unload has begun).
    bool IsLoaded() const { return m_loaded; }
    /// The root objects in order.
    const std::vector<GameObject*>& RootObjects() const { return m_roots; }
    /// True for the persistent set that survives scene loads.
    bool IsPersistent() const { return m_persistent; }

    // Engine internals (scene manager, transforms).
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void DestroyAll();
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }

private:
    std::string m_name;
    std::string m_path;
    int m_buildIndex = -1;
    bool m_loaded = true;
    bool m_persistent = false;
    std::vector<GameObject*> m_roots;
};

}  // namespace engine
