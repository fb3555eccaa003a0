/*
 * Binds the audio component's mixer, snapshot and sound list fields to named entries, so that they
 * can be filled from data, and registers the type with the engine.
 */
#include "game/services/AudioInterface.h"
#include "engine/scene/FieldCodec.h"

namespace TBAudio::Interface {

void AudioInterface::Reflect(engine::TypeBuilder<AudioInterface>& t) {
    t.Field("m_audioMixer", &AudioInterface::m_audioMixer);
    t.Field("m_allSnapshot", &AudioInterface::m_allSnapshot);
    t.Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot);
    t.Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot);
    t.Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot);
    t.Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
}

}  // namespace TBAudio::Interface

// Registered under the short name, without its namespaces.
ENGINE_REGISTER_COMPONENT_NAMED(TBAudio::Interface::AudioInterface, AudioInterface);
