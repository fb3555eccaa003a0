/*
 * Plays one shared click for pressed controls. LateUpdate checks in turn the sound setting, the
 * pointer, the clip and the selected object, and the first check that fails ends the frame without
 * a sound.
 */
#include "game/hud/AudioAutoButton.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioSoundList.h"

void AudioAutoButton::LateUpdate() {
    TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
    if (!audio || !audio->SFXEnabled() || !engine::Input::GetMouseButtonDown(0))
        return;
    // Holding the shared pointer keeps the list alive while its entry is used below.
    std::shared_ptr<TBAudio::AudioSoundList> sounds = audio->AudioSoundList();
    if (!sounds || !sounds->AutoButton.audioClip)
        return;
    engine::GameObject* selected = engine::EventSystem::CurrentSelectedGameObject();
    if (!selected || selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG))
        return;
    // A selected object without a Selectable stays silent too.
    engine::Selectable* control = selected->GetComponent<engine::Selectable>();
    if (!control || !control->IsInteractable())
        return;
    Tobrin::PlayOneShotSFX(sounds->AutoButton, 1.0f, 2, 1.0f);
}

ENGINE_REGISTER_COMPONENT(AudioAutoButton);
