#pragma once
// Scene and template files (JSON). A file holds {"objects": [ ... ]}; an object is
//   {"id": "body", "name": "Body", "active": true, "layer": "Ground", "tag": "Player",
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees) or [x, y, z, w],
//    "scale": [x, y, z],
//    "components": [{"type": "Rigidbody", "id": "rb", "enabled": true, "m_mass": 2}],
//    "children": [ ... ]}
// or a placed template {"template": "templates/Bubble.json", "id": "b1", "name": …, "position": …,
//   "overrides": [{"target": "innerId" (or "" for the template's root), "component": "Type",
//                  "fields": {...}}], "components": [...], "children": [...]}.
// Component fields: "@id" references an object or component of the file ("@b1/innerId" reaches
// into a placed template); asset fields take a path relative to the assets folder.
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

/// A broken scene or template file; the message names the file, the object and the field.
struct SceneLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A stored hierarchy that can be instantiated (one root object).
class Template {
public:
    /// Loads and caches the template at path (relative to the assets folder); a failure says
    /// what is broken.
    static Result<std::shared_ptr<Template>> LoadAsset(const std::string& path);
    /// A template from a document in memory (tests, tools).
    static std::shared_ptr<Template> FromJson(nlohmann::json document, std::string name);
    const std::string& AssetPath() const { return m_path; }
    const nlohmann::json& Document() const { return *m_document; }

private:
    static std::shared_ptr<Template> Read(const std::string& path, std::string& error);
    std::string m_path;
    std::shared_ptr<const nlohmann::json> m_document;  // shared: the header needs no JSON library
};

/// Builds a template's hierarchy; internal references point to the new objects. Throws
/// SceneLoadError for broken content.
GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);
GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Instantiate for the game's spawns: a broken template leaves its spawn out, and its message is
/// logged once per template and message (not at every spawn).
Result<GameObject*> TryInstantiate(const Template& templ, Transform* parent = nullptr);
Result<GameObject*> TryInstantiate(const Template& templ, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
/// Builds the template's hierarchy without running any hook and removes it again: "" when it
/// builds, else the message (start-up checks of templates the game cannot do without).
std::string CheckTemplate(const Template& templ);
/// Copies a live hierarchy (its designer fields): references inside it point to the copies,
/// references outside it are kept.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
/// Copies the object of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);

/// Reads a scene document into a scene (its roots are added); throws SceneLoadError.
void LoadSceneDocument(const nlohmann::json& document, const std::string& file, Scene& scene);
/// Writes a live hierarchy as a document of one root object.
nlohmann::json SaveHierarchy(const GameObject* root);

template <class T>
T* Instantiate(const T* original, Transform* parent) {
    // The copy keeps the component order, so the same index finds the same component.
    const GameObject* go = original->GetGameObject();
    size_t index = 0;
    while (go->Components()[index].get() != original)
        ++index;
    GameObject* copy = Instantiate(go, parent);
    return dynamic_cast<T*>(copy->Components()[index].get());
}

}  // namespace engine
