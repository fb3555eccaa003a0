#pragma once
// A static list of handlers, raised in order of subscription; subscribing twice runs twice and
// raising an empty list does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace TBCore::Events {

/// A static list of handlers. Subscribing or unsubscribing replaces the list, so a raise in
/// progress runs the handlers it started with.
template <class... Args>
class CoreCallback {
public:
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
    using List = std::vector<std::pair<uint64_t, Handler>>;
    std::shared_ptr<const List> m_list;
    uint64_t m_lastId = 0;
};

}  // namespace TBCore::Events
