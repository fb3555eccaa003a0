#pragma once
// A designer-wired event: calls stored in the scene ("m_onClick": {"calls": [...]}) plus
// listeners added by code, all invoked in order when the event fires. WiredEvent<> carries no
// value; WiredEvent<bool> (a toggle's change) hands its value to calls wired as DYNAMIC.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/WiredCall.h"

namespace engine {

/// Persistent and code-added handlers of one event.
template <class... Args>
class WiredEvent {
public:
    static_assert(sizeof...(Args) <= 1, "a wired event carries at most one value");
    using Listener = std::function<void(Args...)>;

    /// Adds a handler from code (not stored in scenes, not copied with the object).
    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    /// Forgets the handlers added from code (the wired calls stay).
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Calls the wired calls, then the code listeners. `owner` names the object for messages.
    void Invoke(Args... args, std::string_view owner = {}) const {
        MethodArg value;
        if constexpr (sizeof...(Args) == 1)
            value = MethodArg((args, ...));
        // Handlers may add listeners or destroy the owner: work on copies.
        const std::vector<WiredCall> calls = m_calls;
        for (const WiredCall& call : calls)
            call.Invoke(value, owner);
        const std::vector<Listener> listeners = m_listeners;
        for (const Listener& listener : listeners)
            listener(args...);
    }
    /// The calls wired in data.
    std::vector<WiredCall>& Calls() { return m_calls; }
    const std::vector<WiredCall>& Calls() const { return m_calls; }
    /// Number of wired calls plus listeners.
    size_t HandlerCount() const { return m_calls.size() + m_listeners.size(); }

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<WiredEvent>& t) { t.Field("calls", &WiredEvent::m_calls); }

private:
    std::vector<WiredCall> m_calls;
    std::vector<Listener> m_listeners;
};

}  // namespace engine
