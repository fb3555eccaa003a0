#pragma once
// A sound with the volume it plays at wherever it is played on a channel.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace TBAudio {

/// A clip and its volume (designer data).
struct AudioClipReference {
    std::shared_ptr<engine::AudioClip> audioClip;
    /// Scales the clip wherever it is played on a channel (linear, 1 = as
    /// recorded).
    float volume = 1.0f;

    static void Reflect(engine::TypeBuilder<AudioClipReference>& t) {
        ENGINE_FIELD(t, audioClip);
        ENGINE_FIELD(t, volume);
    }
};

}  // namespace TBAudio
