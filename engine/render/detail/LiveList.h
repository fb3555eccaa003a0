#pragma once
// The enabled components of one kind, kept by their enable and disable hooks so the renderer
// walks only what draws. Entries are weak references: one that went missing is skipped.
// Adding and removing cost the same however long the list is: each entry's place is kept by
// its object's registry slot, a removal leaves a hole, and the holes are closed up (keeping the
// order) once they make half the list.
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

namespace engine::detail {

/// Enabled components of type T in the order they were enabled.
template <class T>
class LiveList {
public:
    /// Adds c (its OnEnable); a component already in the list keeps its place.
    void Add(T* c) {
        const ObjectHandle h = static_cast<const Object*>(c)->Handle();
        if (Find(h) != NONE)
            return;
        if (h.index >= m_place.size())
            m_place.resize(size_t(h.index) + 1, NONE);
        m_place[h.index] = uint32_t(m_items.size());
        m_items.emplace_back(c);
    }
    /// Removes c (its OnDisable); the others keep their order.
    void Remove(T* c) {
        const uint32_t at = Find(static_cast<const Object*>(c)->Handle());
        if (at == NONE)
            return;
        m_items[at].Reset();
        m_place[static_cast<const Object*>(c)->Handle().index] = NONE;
        if (++m_holes * 2 > m_items.size())
            Compact();
    }
    /// The live entries.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(m_items.size() - m_holes);
        for (const Ref<T>& r : m_items) {
            if (T* t = r.Get())
                out.push_back(t);
        }
        return out;
    }
    /// Entries kept, holes and missing ones included (for tests of the bookkeeping).
    size_t Capacity() const { return m_items.size(); }
    /// Forgets everything (engine reset).
    void Clear() {
        m_items.clear();
        m_place.clear();
        m_holes = 0;
    }

private:
    static constexpr uint32_t NONE = UINT32_MAX;

    /// Where the entry of `h` is, or NONE. A slot reused by a newer object does not match.
    uint32_t Find(ObjectHandle h) const {
        if (h.index >= m_place.size())
            return NONE;
        const uint32_t at = m_place[h.index];
        return at != NONE && m_items[at].Handle() == h ? at : NONE;
    }
    /// Closes the holes and drops entries whose component is gone, keeping the order.
    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            const ObjectHandle h = m_items[i].Handle();
            const bool live = m_items[i].Get() != nullptr;
            if (h.index < m_place.size() && m_place[h.index] == uint32_t(i))
                m_place[h.index] = live ? uint32_t(kept) : NONE;
            if (live)
                m_items[kept++] = m_items[i];
        }
        m_items.resize(kept);
        m_holes = 0;
    }

    std::vector<Ref<T>> m_items;
    std::vector<uint32_t> m_place;  ///< by registry slot index: the entry's index, or NONE
    size_t m_holes = 0;             ///< entries emptied by Remove since the last compaction
};

}  // namespace engine::detail
