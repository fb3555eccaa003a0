#pragma once
// A static list of handlers, raised in order of subscription; subscribing twice runs twice and
// raising an empty list does nothing. Every list enrols itself in one process-wide chain, so
// Engine::Reset empties them all: a second run in the same process starts with no handler left
// over from the first.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace TBCore::Events {

/// The chain of every handler list alive in the process (a list joins it when made and leaves it
/// when destroyed).
class CallbackChain {
public:
    CallbackChain(const CallbackChain&) = delete;
    CallbackChain& operator=(const CallbackChain&) = delete;
    /// Removes every handler of every list (run by Engine::Reset).
    static void ClearAll() {
        for (CallbackChain* c = s_first; c; c = c->m_next)
            c->ClearHandlers();
    }

protected:
    CallbackChain() : m_next(s_first) {
        if (s_first)
            s_first->m_previous = this;
        s_first = this;
    }
    ~CallbackChain() {
        (m_previous ? m_previous->m_next : s_first) = m_next;
        if (m_next)
            m_next->m_previous = m_previous;
    }
    virtual void ClearHandlers() = 0;

private:
    static inline CallbackChain* s_first = nullptr;
    CallbackChain* m_previous = nullptr;
    CallbackChain* m_next = nullptr;
};

/// A static list of handlers. Subscribing or unsubscribing replaces the list, so a raise in
/// progress runs the handlers it started with.
template <class... Args>
class CoreCallback final : public CallbackChain {
public:
    CoreCallback() = default;
    using Handler = std::function<void(Args...)>;
    /// Adds handler at the end; returns an id for Unsubscribe.
    uint64_t Subscribe(Handler handler) {
        auto next = std::make_shared<List>(m_list ? *m_list : List{});
        next->emplace_back(++m_lastId, std::move(handler));
        m_list = std::move(next);
        return m_lastId;
    }
    /// Removes the handler with that id (no effect when it is gone).
    void Unsubscribe(uint64_t id) {
        if (!m_list)
            return;
        auto next = std::make_shared<List>();
        for (const auto& entry : *m_list)
            if (entry.first != id)
                next->push_back(entry);
        m_list = std::move(next);
    }
    /// True when at least one handler is subscribed.
    bool HasHandlers() const { return m_list && !m_list->empty(); }
    /// Runs every handler with args.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = m_list;
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            entry.second(args...);
    }
    /// Removes every handler.
    void Clear() { m_list.reset(); }

private:
    void ClearHandlers() override { Clear(); }
    using List = std::vector<std::pair<uint64_t, Handler>>;
    std::shared_ptr<const List> m_list;
    uint64_t m_lastId = 0;
};

}  // namespace TBCore::Events
