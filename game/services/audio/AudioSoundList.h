#pragma once
// The game's named sounds, a data asset:
//   {"ButtonPositive": {"audioClip": "audio/button_positive.wav", "volume": 1},
//   ...}
#include <memory>
#include <string>

#include "game/services/audio/AudioClipReference.h"

namespace TBAudio {

/// Named sounds in their declared order.
class AudioSoundList {
public:
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;

    static void Reflect(engine::TypeBuilder<AudioSoundList>& t);
    /// Loads and caches the list at an asset path; nullptr with error naming the
    /// file and field.
    static engine::Result<std::shared_ptr<AudioSoundList>> LoadAsset(const std::string& path);
    /// The asset path it was loaded from.
    const std::string& AssetPath() const { return m_assetPath; }

private:
    std::string m_assetPath;
};

}  // namespace TBAudio
