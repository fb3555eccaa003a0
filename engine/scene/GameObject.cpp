/*
 * Creates and destroys game objects, switches them on and off, delivers hooks and messages to
 * their components and searches the loaded scenes. Activation works in two steps: the flags of the
 * whole subtree are updated and the affected components collected, and only then do hooks run.
 * Since a hook can destroy, disable or add components, the code holds weak references while
 * calling them and checks a component's state again before each step. The m_awoken and m_live
 * flags are set before the matching hook, so a nested change does not run it twice.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SequenceScheduler.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) {
    m_name = std::move(name);
}

// Wires up the transform by hand instead of through AttachComponent, since a new object has no
// transform to pass on yet. Without a parent there must be an active scene to take the object as a
// root.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    auto* t = new Transform();
    t->m_type = &TypeOf<Transform>();
    t->m_gameObject = go;
    t->m_transform = t;
    go->m_transform = t;
    // The transform has to be the first component: the destructor relies on index 0 to remove it
    // last.
    go->m_components.emplace_back(t);
    if (parent) {
        t->m_parent = parent;
        parent->m_children.push_back(t);
    } else {
        SceneManager::GetActiveScene()->AddRoot(go);
    }
    // A new object's own flag is on, so it is active exactly when its parent is, and a root is
    // active at once.
    go->m_activeInHierarchy = !parent || parent->GetGameObject()->ActiveInHierarchy();
    // Marks the transform as already woken, so a later activation does not queue it for an awake
    // hook.
    t->m_awoken = true;
    return go;
}

GameObject::~GameObject() {
    // Children go first, then the components (the transform last).
    while (!m_transform->m_children.empty()) {
        Transform* child = m_transform->m_children.back();
        // The child is unlinked on both sides before it is deleted, so the list never holds a
        // deleted transform and the loop moves on.
        m_transform->m_children.pop_back();
        child->m_parent = nullptr;
        delete child->GetGameObject();
    }
    // Components go from last to first, and stopping at one keeps the transform alive while the
    // others are destroyed.
    while (m_components.size() > 1)
        m_components.pop_back();
    m_components.clear();
}

Scene* GameObject::GetScene() const {
    return m_transform->Root()->GetGameObject()->m_scene;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < Layers::COUNT && "layer out of range");
    m_layer = layer;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create)
        return nullptr;
    Component* c = type.create();
    // The type must be set before attaching, because AttachComponent finds the hooks through it.
    c->m_type = &type;
    AttachComponent(c);
    return c;
}

// Takes ownership of c and, on an active object, runs its awake and enable hooks before returning.
void GameObject::AttachComponent(Component* c) {
    c->m_gameObject = this;
    c->m_transform = m_transform;
    m_components.emplace_back(c);
    // No hook runs now and m_awoken stays false, so a later ApplyActivation finds the component
    // and wakes it then.
    if (!m_activeInHierarchy || Lifetime::ActivationSuspended())
        return;
    c->m_awoken = true;
    if (c->m_type->awake)
        c->m_type->awake(c);
    // Everything is tested again because awake may have disabled or destroyed the component or
    // switched the object off. If awake switched the object off and on again, the component is
    // already live and must not be enabled twice.
    if (c->m_enabled && !c->m_destroyed && m_activeInHierarchy && !c->m_live) {
        c->m_live = true;
        Lifetime::Get().OnComponentLive(c);
        if (c->m_type->onEnable)
            c->m_type->onEnable(c);
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    ApplyActivation();
}

// Updates the flags of this object and everything below it and sorts the components into lists
// without calling a hook. A component that was never woken can land in both toWake and toEnable.
void GameObject::CollectActivation(bool parentActive, std::vector<Component*>& toWake,
                                   std::vector<Component*>& toEnable,
                                   std::vector<Component*>& toDisable,
                                   std::vector<Component*>& switchedOff) {
    bool wasActive = m_activeInHierarchy;
    // A child keeps its own flag while its parent is off, so it comes back with the parent only if
    // it was not switched off itself.
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto& up : m_components) {
        Component* c = up.get();
        if (m_activeInHierarchy) {
            if (!c->m_awoken && !c->m_destroyed)
                toWake.push_back(c);
            if (!c->m_live && c->m_enabled && !c->m_destroyed)
                toEnable.push_back(c);
        } else {
            if (c->m_live)
                toDisable.push_back(c);
            // Wider than toDisable: it also takes components that were not live, such as disabled
            // ones, so that their sequences are stopped too.
            if (wasActive)
                switchedOff.push_back(c);
        }
    }
    for (Transform* child : m_transform->m_children)
        child->GetGameObject()->CollectActivation(m_activeInHierarchy, toWake, toEnable, toDisable,
                                                  switchedOff);
}

void GameObject::ApplyActivation() {
    bool parentActive =
        !m_transform->Parent() || m_transform->Parent()->GetGameObject()->ActiveInHierarchy();
    if (Lifetime::ActivationSuspended()) {
        // While a file is being read only the flags follow; hooks run when it is complete.
        std::vector<Component*> a, b, c, d;
        CollectActivation(parentActive, a, b, c, d);
        return;
    }
    std::vector<Component*> toWake, toEnable, toDisable, switchedOff;
    CollectActivation(parentActive, toWake, toEnable, toDisable, switchedOff);
    std::vector<Ref<Component>> hold;
    // All of them are marked dead before the first onDisable runs, so a hook does not see a half
    // switched-off subtree.
    for (Component* c : toDisable) {
        c->m_live = false;
        Lifetime::Get().OnComponentDead(c);
    }
    for (Component* c : switchedOff)
        SequenceScheduler::StopAll(c);
    // The raw pointers become weak references here, before any onDisable can destroy a component
    // further down the list.
    for (Component* c : toDisable)
        hold.emplace_back(c);
    for (auto& r : hold)
        if (Component* c = r.Get(); c && c->m_type->onDisable)
            c->m_type->onDisable(c);
    hold.clear();
    for (Component* c : toWake)
        hold.emplace_back(c);
    for (auto& r : hold) {
        Component* c = r.Get();
        // An earlier awake may have destroyed this component, woken it through a nested activation
        // or switched its object off.
        if (!c || c->m_awoken || !c->m_gameObject->m_activeInHierarchy)
            continue;
        c->m_awoken = true;
        if (c->m_type->awake)
            c->m_type->awake(c);
    }
    hold.clear();
    for (Component* c : toEnable)
        hold.emplace_back(c);
    for (auto& r : hold) {
        Component* c = r.Get();
        // The same recheck for enabling; a component whose awake was skipped above is skipped here
        // too.
        if (!c || c->m_live || !c->m_enabled || c->m_destroyed || !c->m_awoken ||
            !c->m_gameObject->m_activeInHierarchy)
            continue;
        c->m_live = true;
        Lifetime::Get().OnComponentLive(c);
        if (c->m_type->onEnable)
            c->m_type->onEnable(c);
    }
}

// Works on a snapshot: a component destroyed by an earlier call is passed over, and one added
// during the calls is not reached. Disabled components are not filtered out here.
int GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    int called = 0;
    std::vector<Ref<Component>> targets;
    for (auto& c : m_components)
        targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.Get())
            called += InvokeMethod(c, method, arg) ? 1 : 0;
    return called;
}

namespace {
// Calls fn for each component that is active and enabled when its turn comes. The first 16
// references sit on the stack, which spares the usual object a heap allocation on each contact;
// with 20 components the last four go to more[0] to more[3].
template <class Fn>
void ForLive(const std::vector<std::unique_ptr<Component>>& comps, Fn fn) {
    // Hooks may add or destroy components: walk a snapshot of weak references.
    Ref<Component> snapshot[16];
    std::vector<Ref<Component>> more;
    size_t n = comps.size();
    for (size_t i = 0; i < n; ++i) {
        if (i < 16)
            snapshot[i] = comps[i].get();
        else
            more.emplace_back(comps[i].get());
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = i < 16 ? snapshot[i].Get() : more[i - 16].Get();
        if (c && c->IsActiveAndEnabled())
            fn(c);
    }
}
}  // namespace

/// Live components, and with alsoSwitchedOff the enabled ones that are not being destroyed.
template <class Fn>
void GameObject::ForExitReceivers(bool alsoSwitchedOff, Fn fn) {
    if (!alsoSwitchedOff) {
        ForLive(m_components, fn);
        return;
    }
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(m_components.size());
    for (const auto& c : m_components)
        snapshot.emplace_back(c.get());
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.Get();
        // The second half lets through components that are enabled and were woken but are no
        // longer active because their object was switched off.
        if (c && (c->IsActiveAndEnabled() || (c->m_enabled && c->m_awoken && !c->m_destroyed)))
            fn(c);
    }
}

void GameObject::SendTriggerEnter(Collider& other) {
    ForLive(m_components, [&](Component* c) {
        if (c->Type().onTriggerEnter)
            c->Type().onTriggerEnter(c, other);
    });
}
void GameObject::SendTriggerStay(Collider& other) {
    ForLive(m_components, [&](Component* c) {
        if (c->Type().onTriggerStay)
            c->Type().onTriggerStay(c, other);
    });
}
void GameObject::SendTriggerExit(Collider& other, bool alsoSwitchedOff) {
    ForExitReceivers(alsoSwitchedOff, [&](Component* c) {
        if (c->Type().onTriggerExit)
            c->Type().onTriggerExit(c, other);
    });
}
void GameObject::SendCollisionEnter(const Collision& collision) {
    ForLive(m_components, [&](Component* c) {
        if (c->Type().onCollisionEnter)
            c->Type().onCollisionEnter(c, collision);
    });
}
void GameObject::SendCollisionExit(const Collision& collision, bool alsoSwitchedOff) {
    ForExitReceivers(alsoSwitchedOff, [&](Component* c) {
        if (c->Type().onCollisionExit)
            c->Type().onCollisionExit(c, collision);
    });
}

namespace {
// Depth first, a parent before its children. An inactive object ends the search of its branch, as
// nothing below it can be active in the hierarchy.
GameObject* FindIn(GameObject* go, std::string_view name) {
    if (!go->ActiveInHierarchy())
        return nullptr;
    if (go->Name() == name)
        return go;
    for (Transform* c : go->GetTransform()->Children())
        if (GameObject* f = FindIn(c->GetGameObject(), name))
            return f;
    return nullptr;
}
// Walks like FindIn but does not stop at a match, so tagged objects below a tagged one are
// collected as well.
void CollectTag(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->ActiveInHierarchy())
        return;
    if (go->Tag() == tag)
        out.push_back(go);
    for (Transform* c : go->GetTransform()->Children())
        CollectTag(c->GetGameObject(), tag, out);
}
}  // namespace

// Scenes are searched in index order and roots in list order, so with duplicate names the earliest
// one is returned.
GameObject* GameObject::Find(std::string_view name) {
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
            if (GameObject* f = FindIn(root, name))
                return f;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
            CollectTag(root, tag, out);
    return out;
}

}  // namespace engine
