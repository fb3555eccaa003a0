#pragma once
// The engine loop. One frame: input, pending scene loads, first-frame hooks, as many physics
// steps as the frame needs (FixedUpdate hooks, then each system's FixedStep), Update hooks, due
// sequences, the animator pass, LateUpdate hooks, after-frame systems, rendering, then deferred
// destruction.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;

/// Frame loop and object lifetime.
class Engine final : public Lifetime {
public:
    /// The engine (created on first use).
    static Engine& Get();

    /// Runs one frame of frameSeconds game seconds (before time scale).
    void Tick(float frameSeconds);
    /// Draws the frame through the systems (the app calls it after Tick when it has a display).
    void Render();
    /// Returns every process-wide piece to the state a fresh program starts in: scenes, objects
    /// and sequences are destroyed; time, input, the random generator, the scene build list, the
    /// assets folder, every asset cache, the run report, the systems and every piece registered
    /// with ENGINE_REGISTER_RESET start over. The preferences store is kept: it stands for what is
    /// on disk, so a test can "restart" the game on the same saved data.
    void Reset();
    /// Tells every component that the application is paused or resumed.
    void SetPaused(bool paused);
    /// Tells every component that the application quits.
    void Quit();
    /// True once something asked the application to quit (Application::Quit).
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    /// Number of physics steps run since start (statistics).
    uint64_t FixedStepCount() const { return m_fixedSteps; }
    /// Most physics steps one frame may run (the rest of a long frame is dropped).
    int m_maxStepsPerFrame = 8;

    /// Destroys obj at the end of the frame (after delaySeconds of game time when positive).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    /// Destroys obj now, running its disable and destroy hooks.
    static void DestroyImmediate(Object* obj) { Get().DestroyNow(obj); }
    void DestroyNow(Object* obj) override;

    // Hook lists (internal): components that define a hook and are live.
    void OnComponentLive(Component* c) override;
    void OnComponentDead(Component* c) override;
    void RequestStart(Component* c);
    void FlushStarts();

private:
    Engine();
    void RunList(int list);
    void Compact(int list);
    void ProcessDestroys();
    /// Marks c destroyed, stops its sequences, runs its disable hook and takes it off every list.
    void SwitchOffForDestruction(Component* c);

    struct Entry {
        Component* component;
        void (*fn)(Component*);
    };
    std::vector<Entry> m_lists[3];  // update, late update, fixed update
    bool m_listDirty[3] = {false, false, false};
    std::vector<Component*> m_pendingStart;
    std::vector<std::pair<double, ObjectHandle>> m_delayedDestroy;
    std::vector<ObjectHandle> m_destroyQueue;
    double m_accumulator = 0.0;
    uint64_t m_fixedSteps = 0;
    bool m_quitRequested = false;
};

/// Application-level calls game code makes.
class Application {
public:
    /// Asks the application to quit at the end of the frame.
    static void Quit() { Engine::Get().RequestQuit(); }
    /// Platform name ("Linux", "Android"...).
    static const char* Platform();
    /// True on a phone build.
    static bool IsMobilePlatform();
};

}  // namespace engine
