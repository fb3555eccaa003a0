#pragma once
// The enabled components of one kind, kept by their enable and disable hooks so the renderer
// walks only what draws. Entries are weak references: one that went missing is skipped.
#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"

namespace engine::detail {

/// Enabled components of type T in the order they were enabled.
template <class T>
class LiveList {
public:
    /// Adds c (its OnEnable).
    void Add(T* c) {
        if (std::find(m_items.begin(), m_items.end(), c) == m_items.end())
            m_items.emplace_back(c);
    }
    /// Removes c (its OnDisable).
    void Remove(T* c) {
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                     [c](const Ref<T>& r) { return !r || r.Get() == c; }),
                      m_items.end());
    }
    /// The live entries.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(m_items.size());
        for (const Ref<T>& r : m_items) {
            if (T* t = r.Get())
                out.push_back(t);
        }
        return out;
    }
    /// Forgets everything (engine reset).
    void Clear() { m_items.clear(); }

private:
    std::vector<Ref<T>> m_items;
};

}  // namespace engine::detail
