#include "game/services/audio/AudioSoundList.h"

#include "engine/scene/DataAsset.h"
#include "engine/scene/FieldCodec.h"

namespace TBAudio {

void AudioSoundList::Reflect(engine::TypeBuilder<AudioSoundList>& t) {
    ENGINE_FIELD(t, ButtonPositive);
    ENGINE_FIELD(t, ButtonNegative);
    ENGINE_FIELD(t, AutoButton);
    ENGINE_FIELD(t, Talk);
    ENGINE_FIELD(t, NewRecord);
    ENGINE_FIELD(t, MusicMain);
    ENGINE_FIELD(t, MusicMenu);
}

engine::Result<std::shared_ptr<AudioSoundList>> AudioSoundList::LoadAsset(const std::string& path) {
    // Weak, so a file edited while nobody held its list is read afresh.
    return engine::LoadDataAsset<AudioSoundList>(path, &AudioSoundList::m_assetPath);
}

}  // namespace TBAudio
