#pragma once
// A game object: a named node of the scene with a transform, an active flag, a layer, a tag
// and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Scene;
class Collider;
struct Collision;

/// A node of a scene.
class GameObject final : public Object {
public:
    /// Creates an active object with only a transform, in the active scene (or under parent).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    /// The object's transform.
    Transform* GetTransform() const { return m_transform; }

    /// The object's own active flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// True when this object and every object above it are active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Switches the object on or off (enable and disable hooks of the whole subtree follow).
    void SetActive(bool active);

    /// Physics layer, 0 to 31 (see Layers).
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    /// Tag text ("Untagged" by default).
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }

    /// The scene the object belongs to (its root's).
    Scene* GetScene() const;

    /// Adds a component of type T (creation and enable hooks run now when the object is active).
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// Adds a component of a reflected type (nullptr if it cannot be created).
    Component* AddComponent(const TypeInfo& type);

    /// Calls fn(T*) for each component of type T (or derived) in order, without making a list;
    /// fn must not add or remove components of this object.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()))
                fn(t);
    }
    /// The first component of type T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()))
                return t;
        return nullptr;
    }
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()))
                out.push_back(t);
        return out;
    }
    /// The first T on this object or below (depth first), active ones only unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_activeInHierarchy)
            if (T* t = GetComponent<T>())
                return t;
        for (Transform* child : m_transform->Children())
            if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    /// Every T on this object and below, in depth-first order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first T on this object or above, active ones only unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->m_transform->Parent()
                                                       ? go->m_transform->Parent()->GetGameObject()
                                                       : nullptr) {
            if (includeInactive || go->m_activeInHierarchy)
                if (T* t = go->GetComponent<T>())
                    return t;
        }
        return nullptr;
    }
    /// Every component, the transform first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Calls the named method on every component that has it; returns how many were called.
    int SendMessage(std::string_view method, const MethodArg& arg = {});

    // Contact hooks, delivered by the physics to the enabled components of this object. An exit
    // caused by this object being switched off (alsoSwitchedOff) also reaches the components that
    // are enabled but no longer live because of it, so that what they set on entry is undone.
    void SendTriggerEnter(Collider& other);
    void SendTriggerStay(Collider& other);
    void SendTriggerExit(Collider& other, bool alsoSwitchedOff = false);
    void SendCollisionEnter(const Collision& collision);
    void SendCollisionExit(const Collision& collision, bool alsoSwitchedOff = false);

    /// The first active object with that name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    /// Every active object with that tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// True once destruction was requested.
    bool IsDestroyed() const { return m_destroyed; }

private:
    friend class Component;
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class SceneBuilder;
    GameObject(std::string name);

    /// `c` as a T, or nullptr: dynamic_cast's answer, remembered on the component's exact type
    /// so a lookup walking past components of other types compares pointers only.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return c;
        } else {
            const TypeInfo* type = c->m_type;
            if (type == nullptr)
                return dynamic_cast<T*>(c);
            const std::type_info* target = &typeid(T);
            std::vector<TypeInfo::CastAnswer>& casts = type->casts;
            for (size_t i = 0; i < casts.size(); ++i) {
                if (casts[i].target != target)
                    continue;
                // Answers asked for often move towards the front, a place at a time: the
                // transform of every object is asked about every type looked up on it.
                if (i > 0)
                    std::swap(casts[i], casts[i - 1]);
                const TypeInfo::CastAnswer& a = casts[i > 0 ? i - 1 : 0];
                return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
            }
            T* t = dynamic_cast<T*>(c);
            type->casts.push_back({target,
                                   t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0,
                                   t != nullptr});
            return t;
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || m_activeInHierarchy)
            for (const auto& c : m_components)
                if (auto* t = As<T>(c.get()))
                    out.push_back(t);
        for (Transform* child : m_transform->Children())
            child->GetGameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(Component* c);
    template <class Fn>
    void ForExitReceivers(bool alsoSwitchedOff, Fn fn);
    /// Recomputes active-in-hierarchy below this object and runs the creation, enable and disable
    /// hooks that follow (all creation hooks first, then the enable hooks).
    void ApplyActivation();
    void CollectActivation(bool parentActive, std::vector<Component*>& toWake,
                           std::vector<Component*>& toEnable, std::vector<Component*>& toDisable,
                           std::vector<Component*>& switchedOff);

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene = nullptr;  // for roots; children read their root's
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

}  // namespace engine
