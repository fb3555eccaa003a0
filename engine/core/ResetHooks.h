#pragma once
// Process-wide state outside the world loop (a service hub, platform bridges, caches of a
// folder) registers here what returns it to a fresh program's state; Engine::Reset runs every
// piece, in the order of their names: ENGINE_REGISTER_RESET(Services, &ResetServices).
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The registered reset pieces.
class ResetHooks {
public:
    /// Registers fn under name (done by ENGINE_REGISTER_RESET at start-up).
    static void Add(const char* name, void (*fn)());
    /// Runs every registered piece, by name.
    static void RunAll();
};

struct ResetRegistrar {
    ResetRegistrar(const char* name, void (*fn)()) { ResetHooks::Add(name, fn); }
};

}  // namespace engine

/// Returns process-wide state to its first state at every Engine::Reset.
#define ENGINE_REGISTER_RESET(Name, fn) \
    static const ::engine::ResetRegistrar s_engineResetRegistrar_##Name(#Name, fn)
