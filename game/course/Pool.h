#pragma once
// Recycles instances of one template component instead of creating and destroying them: idle
// instances wait switched off under a default parent and are handed out first in, first out.
#include <cassert>
#include <deque>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace TBGameplay {

/// A first-in, first-out pool of copies of a template component's object.
class Pool {
public:
    /// Stores the settings and makes initialSize idle copies of the template's object at once.
    Pool(bool dynamicSize, engine::Component* templateComponent, int initialSize,
         engine::Transform* defaultParent);

    /// The oldest idle element, active under the default parent (world placement kept); a new
    /// copy when none is idle and the pool grows, else nullptr.
    template <class T>
    T* GetElement() {
        return GetElement<T>(m_defaultParent.Get(), true);
    }
    /// The same, parented under newParent (the default parent when nullptr).
    template <class T>
    T* GetElement(engine::Transform* newParent, bool worldPositionStays) {
        static_assert(std::is_base_of_v<engine::Component, T>, "pool elements are components");
        // Asking for another type than the template's would take an element and lose it.
        assert((!m_template || dynamic_cast<T*>(m_template.Get())) &&
               "pool asked for a type its template is not");
        if (m_template && !dynamic_cast<T*>(m_template.Get()))
            return nullptr;
        return dynamic_cast<T*>(TakeElement(newParent, worldPositionStays));
    }
    /// Takes an element back: under the default parent (world placement kept), switched off,
    /// last in the queue. An element already waiting in the queue is not queued twice.
    void ReturnElement(engine::Component* component);
    /// Destroys every idle element's object and empties the queue.
    void Clear();

    /// Number of idle elements waiting.
    int IdleCount() const { return int(m_elements.size()); }
    /// True when the pool makes a new copy whenever it runs dry.
    bool DynamicSize() const { return m_dynamicSize; }

private:
    engine::Component* TakeElement(engine::Transform* newParent, bool worldPositionStays);
    engine::Component* MakeCopy(bool worldPositionStays);

    std::deque<engine::Ref<engine::Component>> m_elements;
    engine::Ref<engine::Component> m_template;
    bool m_dynamicSize = false;
    engine::Ref<engine::Transform> m_defaultParent;
};

}  // namespace TBGameplay
