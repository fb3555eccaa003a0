#include "engine/anim/AnimationSystem.h"

#include <cassert>

#include "engine/anim/Animator.h"

namespace engine {

std::vector<Animator*>& AnimationSystem::List() {
    static std::vector<Animator*> list;
    return list;
}

void AnimationSystem::Add(Animator* animator) {
    if (animator->m_systemIndex >= 0)
        return;
    animator->m_systemIndex = int32_t(List().size());
    List().push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    int32_t i = animator->m_systemIndex;
    if (i < 0)
        return;
    assert(List()[size_t(i)] == animator && "animator list out of step");
    // Cleared, not erased: the pass may be walking the list (an event switched an animator off).
    List()[size_t(i)] = nullptr;
    animator->m_systemIndex = -1;
    s_dirty = true;
}

size_t AnimationSystem::Count() {
    Compact();
    return List().size();
}

void AnimationSystem::Compact() {
    if (!s_dirty)
        return;
    auto& list = List();
    size_t w = 0;
    for (Animator* a : list) {
        if (!a)
            continue;
        a->m_systemIndex = int32_t(w);
        list[w++] = a;
    }
    list.resize(w);
    s_dirty = false;
}

void AnimationSystem::AfterSequences(float frameSeconds) {
    Compact();
    // Animators enabled during the pass (by an event) first advance in the next frame.
    const size_t n = List().size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = List()[i])
            a->Update(frameSeconds);
    Compact();
}

void AnimationSystem::Reset() {
    for (Animator* a : List())
        if (a)
            a->m_systemIndex = -1;
    List().clear();
    s_dirty = false;
}

ENGINE_REGISTER_SYSTEM(AnimationSystem, 300);

}  // namespace engine
