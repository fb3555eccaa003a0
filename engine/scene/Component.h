#pragma once
// A component: behaviour attached to a game object. Lifecycle hooks are plain member functions
// that a class defines only when it needs them (Awake, OnEnable, Start, Update, LateUpdate,
// FixedUpdate, OnDisable, OnDestroy, OnTriggerEnter/Stay/Exit(Collider&),
// OnCollisionEnter/Exit(const Collision&), OnApplicationPause(bool), OnApplicationQuit); the
// type registry finds them when the class is first used, so only classes with a per-frame hook
// sit on that hook's list.
#include <cstdint>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;
class Engine;

/// Base of every component.
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The object this component is attached to (never null while the component lives).
    GameObject* GetGameObject() const { return m_gameObject; }
    /// Shorthand for GetGameObject()->GetTransform() (kept here: it is read everywhere).
    Transform* GetTransform() const { return m_transform; }
    /// The object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    /// The component's own enabled flag.
    bool Enabled() const { return m_enabled; }
    /// Enables or disables the component (OnEnable / OnDisable when its object is active).
    void SetEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_live; }
    /// The reflected type of this component.
    const TypeInfo& Type() const { return *m_type; }

    /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    /// Stops one sequence of this component (no effect if it has ended).
    void StopSequence(SequenceHandle handle);
    /// Stops every sequence of this component.
    void StopAllSequences();

    /// Compares a component's tag (its object's).
    bool CompareTag(const std::string& tag) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentLists;

    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;  // the object's, which it keeps for life
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_live = false;  // OnEnable called without a matching OnDisable
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false;               // destruction requested or done
    int32_t m_listIndex[3] = {-1, -1, -1};  // slots in the update, late and fixed hook lists
    int32_t m_startIndex = -1;
};

}  // namespace engine
