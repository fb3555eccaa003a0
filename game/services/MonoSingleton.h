#pragma once
// Service components that exist once and are reachable from anywhere:
//
//   class ScoreManager : public TBCore::MonoSingleton<ScoreManager> {
//   public:
//       void Init() override;   // set-up, run once for the instance
//   };
//   ScoreManager::Instance()->...
//
// The instance is the one placed in a scene or, when there is none, one created on demand on a
// new object named after the type. It survives scene loads; a second instance removes itself
// on creation; nothing is created once the application is quitting. Derived classes do their
// set-up in Init and must not define Awake or OnApplicationQuit (those are the base's).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/BaseBehaviour.h"

namespace TBCore {

/// The quitting flag shared by every singleton type's state.
class ApplicationQuitting {
public:
    bool quitting = false;
};

/// Generic base of singleton components; T is the derived component type.
template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    /// The instance: found in the loaded scenes or created; nullptr only while quitting.
    static T* Instance();
    /// Does nothing; T::Instance()->Touch() brings the instance into existence early.
    void Touch() {}
    /// Not consulted by anything; kept for derived classes that state it.
    virtual bool PerisistBetweenScenes() const { return true; }
    /// The derived class's set-up; runs once for each instance that becomes the singleton.
    virtual void Init() = 0;
    /// Namespace-qualified name of T with dots ("TBGameplay.ScoreManager"), the name of an
    /// object created on demand.
    static std::string FullName();

    /// Creation hook: claims the singleton or removes this duplicate.
    void Awake();
    /// Quit hook: no instance is created from now on.
    void OnApplicationQuit() {
        RegisterReset();
        s_isQuitting.quitting = true;
    }

    /// True once an instance had to be created on demand.
    static inline bool isTemporaryInstance = false;

protected:
    static inline engine::Ref<T> s_instance;
    /// True once the current instance ran Init. A replacement for a destroyed instance is
    /// initialised again rather than left at its field initialisers.
    static inline bool s_isInitialized = false;
    static inline ApplicationQuitting s_isQuitting;

private:
    static void Bind(T* instance);
    static void InitialiseOnce();
    /// Engine::Reset returns the type to a fresh program's state (no instance, not quitting).
    static void ResetState() {
        s_instance.Reset();
        s_isInitialized = false;
        s_isQuitting.quitting = false;
        isTemporaryInstance = false;
    }
    static void RegisterReset() {
        static const bool registered =
            (engine::ResetHooks::Add(FullName().c_str(), &ResetState), true);
        (void)registered;
    }
};

// ---- template members ---------------------------------------------------------------------

template <class T>
std::string MonoSingleton<T>::FullName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

template <class T>
void MonoSingleton<T>::Bind(T* instance) {
    RegisterReset();
    // A new instance after the old one was destroyed starts uninitialised.
    if (s_instance.Get() != instance)
        s_isInitialized = false;
    s_instance = engine::Ref<T>(instance);
}

template <class T>
void MonoSingleton<T>::InitialiseOnce() {
    if (s_isInitialized)
        return;
    T* instance = s_instance.Get();
    engine::GameObject* root = instance->GetTransform()->Root()->GetGameObject();
    engine::SceneManager::DontDestroyOnLoad(root);
    s_isInitialized = true;  // before Init, so an Init that reads Instance() does not re-enter
    instance->Init();
}

template <class T>
T* MonoSingleton<T>::Instance() {
    if (T* live = s_instance.Get())
        return live;
    if (s_isQuitting.quitting)
        return nullptr;
    for (int i = 0; i < engine::SceneManager::SceneCount() && !s_instance; ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->RootObjects()) {
            if (T* found = root->GetComponentInChildren<T>(false)) {
                Bind(found);
                break;
            }
        }
    }
    if (!s_instance) {
        isTemporaryInstance = true;
        engine::GameObject* go = engine::GameObject::Create(FullName());
        T* created = go->template AddComponent<T>();  // its Awake claims and initialises it
        if (!s_instance)
            Bind(created);
    }
    InitialiseOnce();
    return s_instance.Get();
}

template <class T>
void MonoSingleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    if (T* live = s_instance.Get(); live && live != self) {
        // The first instance keeps its state; this copy never goes live and is removed at the
        // end of the frame (its object stays).
        engine::Engine::Destroy(this);
        return;
    }
    if (!s_instance)
        Bind(self);
    InitialiseOnce();
}

}  // namespace TBCore
