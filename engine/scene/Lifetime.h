#pragma once
// What the scene asks of the world loop that runs it: a component that comes alive or goes joins
// or leaves the frame's hook lists, an object is destroyed at once with its hooks, and while a
// file is being read activation waits until every field is set. The loop (Engine, a floor above
// the scene) answers and registers itself; the scene never includes it.
namespace engine {

class Component;
class Object;

/// The world loop as the scene sees it.
class Lifetime {
public:
    /// The registered loop (the engine registers itself at start-up).
    static Lifetime& Get();

    /// c is live (enabled on an active object): it joins the hook lists and waits for Start.
    virtual void OnComponentLive(Component* c) = 0;
    /// c is no longer live: it leaves every list.
    virtual void OnComponentDead(Component* c) = 0;
    /// Destroys obj now, running its disable and destroy hooks.
    virtual void DestroyNow(Object* obj) = 0;

    /// While positive, new components and activations wait (a file is being read); the reader
    /// runs the hooks once every field is set.
    static bool ActivationSuspended() { return s_suspendActivation > 0; }
    static void SuspendActivation(bool suspend) { s_suspendActivation += suspend ? 1 : -1; }

protected:
    Lifetime() = default;
    ~Lifetime() = default;
    /// Makes this the loop the scene asks.
    static void Register(Lifetime* loop) { s_current = loop; }
    /// No read in progress (a fresh program's state).
    static void ClearSuspension() { s_suspendActivation = 0; }

private:
    static inline Lifetime* s_current = nullptr;
    static inline int s_suspendActivation = 0;
};

}  // namespace engine
