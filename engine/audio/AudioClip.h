#pragma once
// A sound loaded whole into memory as float samples: effects, voice blips and the music loops.
// The game's sounds are short and mono, so decoding at load keeps mixing to plain reads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Decoded audio: interleaved float samples in [-1, 1], one or two channels. Immutable.
class AudioClip {
public:
    /// The clip at an asset path ("audio/click.wav"), decoded once and shared while in use.
    /// A failure says why when the path is bad or the file cannot be played.
    static Result<std::shared_ptr<AudioClip>> LoadAsset(const std::string& assetPath);
    /// The asset path the clip was loaded from ("" for clips made in code).
    const std::string& AssetPath() const { return m_assetPath; }

    /// Loads a .wav (PCM 8/16/24/32-bit or float, mono or stereo) or .ogg (Vorbis) file.
    /// Returns nullptr and logs the file and the reason when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Decodes a WAV file image; `name` names the clip and the log context.
    static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes,
                                              std::string_view name);
    /// Decodes an Ogg Vorbis file image; `name` names the clip and the log context.
    static std::shared_ptr<AudioClip> FromOgg(const std::vector<uint8_t>& bytes,
                                              std::string_view name);
    /// A clip over given samples (generated sounds, tests). Channels 1 or 2, frequency > 0,
    /// samples interleaved with a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string_view name, int channels, int frequency,
                                             std::vector<float> samples);

    /// Asset name (the file name without folder and extension for loaded clips).
    const std::string& Name() const { return m_name; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return m_channels; }
    /// Sample rate, Hz.
    int Frequency() const { return m_frequency; }
    /// Length in sample frames (one frame holds one sample per channel).
    int64_t Samples() const { return static_cast<int64_t>(m_data.size()) / m_channels; }
    /// Length in seconds.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(m_frequency); }
    /// Interleaved samples, Samples() × Channels() floats.
    const float* Data() const { return m_data.data(); }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);
    std::string m_name;
    std::string m_assetPath;
    int m_channels;
    int m_frequency;
    std::vector<float> m_data;
};

}  // namespace engine
