/*
 * Forwards names and tags to the owning game object, turns changes of the enabled flag into list
 * membership and hook calls through Lifetime, and hands sequences to the scheduler with the
 * component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/SequenceScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::Name() const {
    return m_gameObject->Name();
}
void Component::SetName(std::string name) {
    m_gameObject->SetName(std::move(name));
}

bool Component::CompareTag(const std::string& tag) const {
    return m_gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_destroyed && enabled)
        return;
    GameObject* go = m_gameObject;
    // While the object is inactive or the component has not awoken, only the flag changes and no
    // hook runs.
    if (!go->ActiveInHierarchy() || !m_awoken)
        return;
    if (enabled && !m_live) {
        // Marked live and listed before the enable hook, so a hook that disables the component
        // again takes the matching path below and leaves it off the lists.
        m_live = true;
        Lifetime::Get().OnComponentLive(this);
        if (m_type->onEnable)
            m_type->onEnable(this);
    } else if (!enabled && m_live) {
        m_live = false;
        Lifetime::Get().OnComponentDead(this);
        if (m_type->onDisable)
            m_type->onDisable(this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!m_gameObject->ActiveInHierarchy() || m_destroyed) {
        // As a switched-off object cannot run sequences, the request is dropped with a word.
        return {};
    }
    return SequenceScheduler::Start(this, std::move(sequence));
}
void Component::StopSequence(SequenceHandle handle) {
    SequenceScheduler::Stop(handle);
}
void Component::StopAllSequences() {
    SequenceScheduler::StopAll(this);
}

}  // namespace engine
