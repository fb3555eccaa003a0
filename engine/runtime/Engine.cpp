/*
 * Runs the frame loop and decides when components start, run their hooks and die. Components enter
 * and leave three hook lists and a start queue through OnComponentLive and OnComponentDead, and
 * Tick walks the lists between flushes of the queue. Each component stores its own slots, so
 * removal needs no search, and a removed slot is blanked and closed up later so that hooks can
 * switch components on and off mid-pass. Deferred destruction is queued as handles and carried out
 * at the end of Tick.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
enum List { UPDATE = 0, LATE = 1, FIXED = 2 };

void (*HookOf(const TypeInfo& t, int list))(Component*) {
    switch (list) {
        case UPDATE:
            return t.update;
        case LATE:
            return t.lateUpdate;
        default:
            return t.fixedUpdate;
    }
}

}  // namespace

Engine& Engine::Get() {
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() {
    Register(this);
}

namespace {
// The loop exists from start-up, before anything of the scene asks for it.
[[maybe_unused]] const bool s_engineMade = (Engine::Get(), true);
}  // namespace

// A second call changes nothing, since a slot of 0 or more means the component is already listed
// or queued. One that dies and comes back during a pass gets a new slot at the end, so it runs in
// the next pass.
void Engine::OnComponentLive(Component* c) {
    for (int l = 0; l < 3; ++l) {
        auto fn = HookOf(*c->m_type, l);
        if (!fn || c->m_listIndex[l] >= 0)
            continue;
        c->m_listIndex[l] = int32_t(m_lists[l].size());
        m_lists[l].push_back({c, fn});
    }
    if (!c->m_started && c->m_startIndex < 0)
        RequestStart(c);
}

void Engine::OnComponentDead(Component* c) {
    for (int l = 0; l < 3; ++l) {
        int32_t i = c->m_listIndex[l];
        if (i < 0)
            continue;
        // Blanking instead of erasing keeps the other components' stored slots and RunList's loop
        // position valid; Compact closes the gap later.
        m_lists[l][size_t(i)].component = nullptr;
        m_listDirty[l] = true;
        c->m_listIndex[l] = -1;
    }
    if (c->m_startIndex >= 0) {
        m_pendingStart[size_t(c->m_startIndex)] = nullptr;
        c->m_startIndex = -1;
    }
}

void Engine::RequestStart(Component* c) {
    c->m_startIndex = int32_t(m_pendingStart.size());
    m_pendingStart.push_back(c);
}

void Engine::FlushStarts() {
    // Start hooks may enable more components; those join the same flush.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i];
        if (!c)
            continue;
        // The slot is cleared and m_started set before the hook, so a hook that switches its own
        // component off and on does not queue a second start.
        m_pendingStart[i] = nullptr;
        c->m_startIndex = -1;
        c->m_started = true;
        if (c->m_type->start)
            c->m_type->start(c);
    }
    m_pendingStart.clear();
}

// Closes gaps in order and rewrites the stored slots: with A, blank, C, component C moves from
// slot 2 to slot 1. RunList calls it outside its loop, since moving entries mid-pass would make
// the loop skip some.
void Engine::Compact(int l) {
    if (!m_listDirty[l])
        return;
    auto& v = m_lists[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r].component)
            continue;
        v[r].component->m_listIndex[l] = int32_t(w);
        v[w++] = v[r];
    }
    v.resize(w);
    m_listDirty[l] = false;
}

void Engine::RunList(int l) {
    Compact(l);
    // Components that join during the pass wait for the next one.
    const size_t n = m_lists[l].size();
    for (size_t i = 0; i < n; ++i) {
        // A hook that makes a component live may reallocate the list, so e must not be read after
        // the call.
        const Entry& e = m_lists[l][i];
        if (e.component)
            e.fn(e.component);
    }
    Compact(l);
}

void Engine::Tick(float frameSeconds) {
    Time::State& t = Time::Mutable();
    t.frameCount += 1;
    t.deltaTime = frameSeconds * t.timeScale;
    t.time += t.deltaTime;

    Input::BeginFrame();
    SceneManager::ProcessPending();
    // Starts are flushed here, after every fixed step and again before the late list, so a
    // component gets its start hook before its first update hook of any kind.
    FlushStarts();

    const auto& systems = EngineSystems::All();
    m_accumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    // The tolerance lets a remainder that rounding left just short of a step still count as one.
    // From an empty accumulator and with a step of 0.02, a frame of 0.05 runs two steps and
    // carries 0.01 over.
    while (m_accumulator + 1e-7 >= step && steps < m_maxStepsPerFrame) {
        m_accumulator -= step;
        ++steps;
        t.fixedTime += step;
        t.inFixedStep = true;
        RunList(FIXED);
        for (EngineSystem* s : systems)
            s->FixedStep(float(step));
        t.inFixedStep = false;
        ++m_fixedSteps;
        FlushStarts();
    }
    // At the cap, a backlog of a step or more is dropped: with 8 steps of 0.02, a frame of 0.5
    // simulates 0.16 and discards 0.34.
    if (steps == m_maxStepsPerFrame && m_accumulator >= step)
        m_accumulator = 0.0;
    // The physics clock never runs ahead of the frame clock by more than one step.
    t.fixedTime = std::min(t.fixedTime, t.time + step);

    RunList(UPDATE);
    SequenceScheduler::Tick();
    for (EngineSystem* s : systems)
        s->AfterSequences(t.deltaTime);
    FlushStarts();
    RunList(LATE);
    for (EngineSystem* s : systems)
        s->AfterLateUpdate(t.deltaTime);
    ProcessDestroys();
}

void Engine::Render() {
    for (EngineSystem* s : EngineSystems::All())
        s->Render();
}

// Only records a handle; the hooks run later, in ProcessDestroys. For game objects and components
// m_destroyed drops repeated requests, but a delayed request leaves that flag alone until it falls
// due.
void Engine::Destroy(Object* obj, float delaySeconds) {
    if (!obj)
        return;
    Engine& e = Get();
    if (delaySeconds > 0.0f) {
        e.m_delayedDestroy.emplace_back(Time::TimeSinceStartDouble() + delaySeconds, obj->Handle());
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->m_destroyed)
            return;
        go->m_destroyed = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        assert(!dynamic_cast<Transform*>(c) && "a transform cannot be destroyed on its own");
        if (c->m_destroyed)
            return;
        c->m_destroyed = true;
    }
    e.m_destroyQueue.push_back(obj->Handle());
}

// For a game object the whole subtree is gathered first, then all its components are switched off
// before the first destroy hook runs. The list holds Ref entries because a hook may delete a
// component gathered earlier, and such entries are passed over.
void Engine::DestroyNow(Object* obj) {
    if (!obj)
        return;
    Engine& e = *this;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->m_destroyed = true;
        // Disable hooks for live components, then destroy hooks for awoken ones.
        std::vector<Ref<Component>> all;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->m_destroyed = true;
            for (auto& c : g->m_components)
                all.emplace_back(c.get());
            for (Transform* ch : g->m_transform->Children())
                stack.push_back(ch->GetGameObject());
        }
        for (auto& r : all)
            if (Component* c = r.Get())
                e.SwitchOffForDestruction(c);
        for (auto& r : all) {
            Component* c = r.Get();
            if (c && c->m_awoken && c->m_type->onDestroy)
                c->m_type->onDestroy(c);
        }
        if (Object::Resolve(go->Handle()) != go)
            return;  // a hook destroyed it already
        Transform* t = go->m_transform;
        if (t->m_parent) {
            auto& ch = t->m_parent->m_children;
            ch.erase(std::find(ch.begin(), ch.end(), t));
            t->m_parent = nullptr;
        } else if (go->m_scene) {
            go->m_scene->RemoveRoot(go);
        }
        delete go;
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        assert(!dynamic_cast<Transform*>(c) && "a transform cannot be destroyed on its own");
        ObjectHandle h = c->Handle();
        e.SwitchOffForDestruction(c);
        // Checked after each hook, because the hook may itself have destroyed this component; the
        // saved handle can tell without touching c.
        if (Object::Resolve(h) != c)
            return;
        if (c->m_awoken && c->m_type->onDestroy)
            c->m_type->onDestroy(c);
        if (Object::Resolve(h) != c)
            return;
        GameObject* go = c->m_gameObject;
        auto& comps = go->m_components;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end())
            comps.erase(it);
    }
}

// m_destroyed is set first so that SetEnabled refuses to bring the component back from inside its
// disable hook, and m_live is cleared before the hook so that it does not run twice.
void Engine::SwitchOffForDestruction(Component* c) {
    ObjectHandle h = c->Handle();
    c->m_destroyed = true;
    SequenceScheduler::StopAll(c);
    if (c->m_live) {
        c->m_live = false;
        OnComponentDead(c);
        if (c->m_type->onDisable)
            c->m_type->onDisable(c);
    }
    // The disable hook may have re-enabled it or destroyed it; either way it leaves every list.
    if (Object::Resolve(h) == c)
        OnComponentDead(c);
}

void Engine::ProcessDestroys() {
    double now = Time::TimeSinceStartDouble();
    for (size_t i = 0; i < m_delayedDestroy.size();) {
        // Due requests go through Destroy into the queue below, so they are carried out in this
        // same pass. After an erase the index stays put, because the next entry has moved into its
        // place.
        if (m_delayedDestroy[i].first <= now + 1e-9) {
            ObjectHandle h = m_delayedDestroy[i].second;
            m_delayedDestroy.erase(m_delayedDestroy.begin() + long(i));
            if (Object* o = Object::Resolve(h))
                Destroy(o);
        } else {
            ++i;
        }
    }
    // Destroy hooks may ask for more destruction; it happens in this same pass.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i)
        if (Object* o = Object::Resolve(m_destroyQueue[i]))
            DestroyImmediate(o);
    m_destroyQueue.clear();
}

// The queues are emptied after the scenes are reset, so requests made by hooks during that
// teardown do not carry over.
void Engine::Reset() {
    SequenceScheduler::Clear();
    SceneManager::Reset();
    FlushStarts();
    m_destroyQueue.clear();
    m_delayedDestroy.clear();
    for (int l = 0; l < 3; ++l) {
        m_lists[l].clear();
        m_listDirty[l] = false;
    }
    m_pendingStart.clear();
    m_accumulator = 0.0;
    m_fixedSteps = 0;
    m_quitRequested = false;
    ClearSuspension();
    Time::State fresh;
    Time::Mutable() = fresh;
    Input::Reset();
    for (EngineSystem* s : EngineSystems::All())
        s->Reset();
    Random::Reset();
    SceneManager::ResetBuildList();
    Assets::ResetRoot();
    Assets::ClearCaches();
    RunReport::Fields() = nlohmann::json::object();
    ResetHooks::RunAll();
    Object::ResetRegistry();
}

namespace {
// Gathers first and calls afterwards, so fn may change the scene trees without disturbing the
// walk. Liveness is tested right before each call, so a component that an earlier call switched
// off is skipped.
template <class Fn>
void ForEveryComponent(Fn fn) {
    std::vector<Ref<Component>> all;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        std::vector<GameObject*> stack(SceneManager::GetSceneAt(i)->RootObjects().begin(),
                                       SceneManager::GetSceneAt(i)->RootObjects().end());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->Components())
                all.emplace_back(c.get());
            for (Transform* ch : g->GetTransform()->Children())
                stack.push_back(ch->GetGameObject());
        }
    }
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
            fn(c);
}
}  // namespace

void Engine::SetPaused(bool paused) {
    ForEveryComponent([paused](Component* c) {
        if (c->Type().onApplicationPause)
            c->Type().onApplicationPause(c, paused);
    });
}

void Engine::Quit() {
    ForEveryComponent([](Component* c) {
        if (c->Type().onApplicationQuit)
            c->Type().onApplicationQuit(c);
    });
}

// Android is tested first because its toolchain defines __linux__ as well.
const char* Application::Platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}
bool Application::IsMobilePlatform() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
