#pragma once
// The framework's static notifications: the system back button and the application's pause and
// quit, in a high-priority round (before the core services hear of it) and a low-priority one
// (after them). Handlers run in order of subscription; subscribing twice runs twice.
#include "game/core/CoreCallback.h"

namespace TBCore::Events {

/// The static callbacks of the core framework.
class CoreEvents {
public:
    static inline CoreCallback<> SystemBackPressed;
    static inline CoreCallback<bool> highPriorityOnApplicationPause;
    static inline CoreCallback<bool> lowPriorityOnApplicationPause;
    static inline CoreCallback<> highPriorityOnApplicationQuit;
    static inline CoreCallback<> lowPriorityOnApplicationQuit;

    /// Raises SystemBackPressed when it has handlers.
    static void SendSystemBackPressed() { SendIfHandled(SystemBackPressed); }
    /// Raises highPriorityOnApplicationPause(paused) when it has handlers.
    static void SendHighPriorityOnApplicationPause(bool paused) {
        SendIfHandled(highPriorityOnApplicationPause, paused);
    }
    /// Raises lowPriorityOnApplicationPause(paused) when it has handlers.
    static void SendLowPriorityOnApplicationPause(bool paused) {
        SendIfHandled(lowPriorityOnApplicationPause, paused);
    }
    /// Raises highPriorityOnApplicationQuit when it has handlers.
    static void SendHighPriorityOnApplicationQuit() {
        SendIfHandled(highPriorityOnApplicationQuit);
    }
    /// Raises lowPriorityOnApplicationQuit when it has handlers.
    static void SendLowPriorityOnApplicationQuit() { SendIfHandled(lowPriorityOnApplicationQuit); }

private:
    template <class C, class... A>
    static void SendIfHandled(const C& callback, A... args) {
        if (callback.HasHandlers())
            callback.Raise(args...);
    }
};

}  // namespace TBCore::Events
