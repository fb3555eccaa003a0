/*
 * On enable, tells the Animator on the same object to play m_stateName with a start time of 0; if
 * the object has no Animator, it logs an error and plays nothing.
 */
#include "game/race/PlayAnimationOnEnable.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void PlayAnimationOnEnable::Reflect(TypeBuilder<PlayAnimationOnEnable>& t) {
    ENGINE_FIELD(t, m_stateName);
}

void PlayAnimationOnEnable::OnEnable() {
    auto* animator = GetGameObject()->GetComponent<Animator>();
    if (!animator) {
        Log::Error("no Animator to play \"" + m_stateName + "\" on", Name());
        return;
    }
    animator->Play(m_stateName, -1, 0.0f);
}

ENGINE_REGISTER_COMPONENT(PlayAnimationOnEnable);
