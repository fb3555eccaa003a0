#include "game/course/Pool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"

namespace TBGameplay {

Pool::Pool(bool dynamicSize, engine::Component* templateComponent, int initialSize,
           engine::Transform* defaultParent)
    : m_template(templateComponent), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent) {
    assert(templateComponent && "a pool needs a template component");
    for (int i = 0; i < initialSize && m_template; ++i) {
        engine::Component* copy = MakeCopy(false);
        copy->GetGameObject()->SetActive(false);
        m_elements.emplace_back(copy);
    }
}

engine::Component* Pool::MakeCopy(bool worldPositionStays) {
    engine::Component* original = m_template.Get();
    engine::Component* copy = engine::Instantiate(original);
    // Copies carry exactly the template's name so code that finds pieces by name finds them.
    copy->GetGameObject()->SetName(original->GetGameObject()->Name());
    copy->GetTransform()->SetParent(m_defaultParent.Get(), worldPositionStays);
    return copy;
}

engine::Component* Pool::TakeElement(engine::Transform* newParent, bool worldPositionStays) {
    if (!newParent)
        newParent = m_defaultParent.Get();
    engine::Component* element = nullptr;
    // Elements destroyed by someone else while they waited are dropped on the way.
    while (!element && !m_elements.empty()) {
        element = m_elements.front().Get();
        m_elements.pop_front();
    }
    if (!element && m_dynamicSize && m_template)
        element = MakeCopy(worldPositionStays);
    if (!element)
        return nullptr;
    element->GetTransform()->SetParent(newParent, worldPositionStays);
    element->GetGameObject()->SetActive(true);
    return element;
}

void Pool::ReturnElement(engine::Component* component) {
    if (!component)
        return;
    const bool queued = std::any_of(m_elements.begin(), m_elements.end(),
                                    [component](const auto& e) { return e.Get() == component; });
    if (queued) {
        // Queuing it twice would hand the same instance to two callers.
        engine::Log::Error("Pool element returned twice; it is queued once", component->Name());
        return;
    }
    component->GetTransform()->SetParent(m_defaultParent.Get(), true);
    m_elements.emplace_back(component);
    component->GetGameObject()->SetActive(false);
}

void Pool::Clear() {
    // The idle copies exist only for the pool: their whole objects go, not just the component,
    // so no empty husks are left switched off under the default parent.
    for (const auto& element : m_elements)
        if (engine::Component* component = element.Get())
            engine::Engine::Destroy(component->GetGameObject());
    m_elements.clear();
}

}  // namespace TBGameplay
