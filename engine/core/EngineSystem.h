#pragma once
// Engine subsystems (physics, animation, navigation, audio, rendering, UI) plug into the frame
// loop through this interface and are registered once at start-up:
//   ENGINE_REGISTER_SYSTEM(PhysicsSystem);
// They run in the order of SYSTEM_ORDER (engine/core/SystemOrder.h), the one table of it.
#include <memory>
#include <vector>

namespace engine {

class Scene;

/// A subsystem called at fixed points of every frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Once per physics step, after the FixedUpdate hooks (simulate, report contacts).
    virtual void FixedStep(float /*stepSeconds*/) {}
    /// Once per frame after the frame updates and due sequences (the animator pass).
    virtual void AfterSequences(float /*frameSeconds*/) {}
    /// Once per frame after the LateUpdate hooks (camera rigs, UI layout and draw lists).
    virtual void AfterLateUpdate(float /*frameSeconds*/) {}
    /// Draws the frame (only when a renderer is active).
    virtual void Render() {}
    /// A scene finished loading (after its objects' creation and enable hooks).
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    /// A scene is about to be unloaded.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    /// The engine is reset (tests) or shut down: drop every reference to scene objects.
    virtual void Reset() {}
};

/// Registration of subsystem factories (done by ENGINE_REGISTER_SYSTEM at static-init time).
class EngineSystems {
public:
    using Factory = std::unique_ptr<EngineSystem> (*)();
    /// Records the factory of the system named name; the engine creates the systems in the
    /// order of SYSTEM_ORDER on first use.
    static void Register(Factory factory, const char* name);
    /// The created systems in order.
    static const std::vector<EngineSystem*>& All();
    /// The created system of type T, or nullptr. The systems are made once and live as long as
    /// the program, so the answer is looked up once.
    template <class T>
    static T* Get() {
        static T* const found = [] {
            for (EngineSystem* s : All())
                if (auto* t = dynamic_cast<T*>(s))
                    return t;
            return static_cast<T*>(nullptr);
        }();
        return found;
    }
};

template <class T>
struct SystemRegistrar {
    explicit SystemRegistrar(const char* name) {
        EngineSystems::Register(
            []() -> std::unique_ptr<EngineSystem> { return std::make_unique<T>(); }, name);
    }
};

/// Registers system T (its place is its name's in SYSTEM_ORDER; a second argument, the order
/// number of older code, is ignored).
#define ENGINE_REGISTER_SYSTEM(T, ...) \
    static const ::engine::SystemRegistrar<T> s_engineSystemRegistrar_##T(#T)

}  // namespace engine
