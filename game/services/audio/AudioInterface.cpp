/*
 * Exposes the designer-set mixer, snapshots and sound list as fields that scene data can fill, and
 * registers the component under its short name, without the namespaces.
 */
#include "game/services/audio/AudioInterface.h"
#include "engine/scene/FieldCodec.h"

namespace TBAudio::Interface {

void AudioInterface::Reflect(engine::TypeBuilder<AudioInterface>& t) {
    ENGINE_FIELD(t, m_audioMixer);
    ENGINE_FIELD(t, m_allSnapshot);
    ENGINE_FIELD(t, m_noneSnapshot);
    ENGINE_FIELD(t, m_musicSnapshot);
    ENGINE_FIELD(t, m_sfxSnapshot);
    ENGINE_FIELD(t, m_audioSoundList);
}

}  // namespace TBAudio::Interface

ENGINE_REGISTER_COMPONENT_NAMED(TBAudio::Interface::AudioInterface, AudioInterface);
