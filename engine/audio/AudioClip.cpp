/*
 * Decodes WAV and Ogg Vorbis bytes into interleaved float samples and wraps them in clips. Both
 * decoders fill a Decoded, which the factory functions pass to Create, so later code sees one
 * sample format whatever the source was. Decoding problems are logged and yield null; LoadAsset
 * captures that log, turns a failure into a returned message and shares live clips through a weak
 * cache. Samples are read only after the format has been validated, since the sample arithmetic
 * depends on it.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Assembles the value from little-endian bytes, so neither the host's byte order nor the pointer's
// alignment matters: 44 AC (hex) reads as 44100.
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before shifting; a top byte of 0x80 or more shifted as an int
// would run into the sign bit.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t WAVE_PCM = 1;
constexpr uint16_t WAVE_FLOAT = 3;
constexpr uint16_t WAVE_EXTENSIBLE = 0xfffe;

// Once ParseFormat has returned true this holds PCM of 8, 16, 24 or 32 bits or 32-bit float, in
// one or two channels. DecodeSample and the frame arithmetic count on that.
struct WavFormat {
    uint16_t encoding = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Reads the fmt chunk; false (with `error` set) for a layout we cannot play.
bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat& fmt, std::string& error) {
    // The fields read below end at byte 16, the last being the bit depth at offset 14.
    if (size < 16) {
        error = "fmt chunk is too short";
        return false;
    }
    fmt.encoding = ReadU16(p);
    fmt.channels = ReadU16(p + 2);
    fmt.frequency = static_cast<int>(ReadU32(p + 4));
    fmt.bits = ReadU16(p + 14);
    if (fmt.encoding == WAVE_EXTENSIBLE) {
        // The sub-format's first two bytes sit at offsets 24 and 25, hence the minimum of 26. They
        // replace the encoding, so the checks below treat both header forms alike.
        if (size < 26) {
            error = "extensible fmt chunk is too short";
            return false;
        }
        fmt.encoding = ReadU16(p + 24);  // first two bytes of the sub-format GUID
    }
    if (fmt.encoding != WAVE_PCM && fmt.encoding != WAVE_FLOAT) {
        error = "encoding " + std::to_string(fmt.encoding) + " is not PCM or float";
        return false;
    }
    if (fmt.channels != 1 && fmt.channels != 2) {
        error = std::to_string(fmt.channels) + " channels; only mono and stereo are played";
        return false;
    }
    // A stored rate of 2^31 or more turns negative in the int conversion and is caught by the
    // lower bound.
    if (fmt.frequency <= 0 || fmt.frequency > 384000) {
        error = "sample rate " + std::to_string(fmt.frequency) + " is out of range";
        return false;
    }
    bool pcmBits = fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32;
    if ((fmt.encoding == WAVE_PCM && !pcmBits) || (fmt.encoding == WAVE_FLOAT && fmt.bits != 32)) {
        error = std::to_string(fmt.bits) + "-bit samples are not supported";
        return false;
    }
    return true;
}

// Scales integers by their negative full scale, so the lowest value gives exactly -1 and the
// highest falls just short of 1; 16-bit 16384 becomes 0.5. Float samples pass through unchanged,
// even beyond that range. The caller guarantees bits / 8 readable bytes at p.
float DecodeSample(const uint8_t* p, const WavFormat& fmt) {
    if (fmt.encoding == WAVE_FLOAT) {
        float f;
        // Copied rather than read through a float pointer, as the sample may be unaligned in the
        // file.
        std::memcpy(&f, p, 4);
        return f;
    }
    switch (fmt.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down carries the
            // sign: FF FF FF becomes FFFFFF00, then -1.
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                             (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >>
                        8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Samples decoded from a file, before they become a clip.
struct Decoded {
    int channels = 0;
    int frequency = 0;
    std::vector<float> data;
};

// Walks the chunks until it has decoded the first data chunk, skipping kinds it does not know. The
// fmt chunk must come first because it gives the size and meaning of the samples.
bool DecodeWav(const std::vector<uint8_t>& bytes, std::string_view context, Decoded& out) {
    auto fail = [&](const std::string& why) {
        Log::Error("WAV file cannot be played: " + why, context);
        return false;
    };
    // The size field at bytes 4 to 7 is ignored; the walk is bounded by the bytes actually
    // present.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF/WAVE header");
    }
    WavFormat fmt;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = ReadU32(chunk + 4);
        size_t bodyStart = pos + 8;
        size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            std::string error;
            if (size > available)
                return fail("fmt chunk runs past the end of the file");
            if (!ParseFormat(chunk + 8, size, fmt, error))
                return fail(error);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return fail("data chunk comes before the fmt chunk");
            // A truncated recording is still playable, unlike a truncated fmt chunk, so the size
            // is cut to what remains.
            if (size > available) {
                Log::Warning("WAV data chunk is cut short; playing what is there", context);
                size = static_cast<uint32_t>(available);
            }
            const int bytesPerSample = fmt.bits / 8;
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2
            // frames, and 2 bytes are left out. ParseFormat has ruled out a zero divisor.
            const size_t frames = size / (static_cast<size_t>(bytesPerSample) * fmt.channels);
            out.channels = fmt.channels;
            out.frequency = fmt.frequency;
            out.data.resize(frames * fmt.channels);
            const uint8_t* src = chunk + 8;
            for (size_t i = 0; i < out.data.size(); ++i) {
                out.data[i] = DecodeSample(src + i * bytesPerSample, fmt);
            }
            return true;
        }
        // Chunks are padded to an even size.
        pos = bodyStart + size + (size & 1u);
    }
    return fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

bool DecodeOgg(const std::vector<uint8_t>& bytes, std::string_view context, Decoded& out) {
    int channels = 0, frequency = 0;
    short* decoded = nullptr;
    // The result counts frames, not single values, and is negative on failure. The library
    // allocates the sample buffer, which has to be released with free on every path.
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &frequency, &decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0 || frequency <= 0) {
        std::free(decoded);
        Log::Error("Ogg Vorbis file cannot be decoded", context);
        return false;
    }
    if (channels > 2) {
        Log::Warning(
            "Ogg Vorbis file has " + std::to_string(channels) + " channels; playing the first two",
            context);
    }
    // Mono stays mono; anything wider is stored as stereo.
    out.channels = channels >= 2 ? 2 : 1;
    out.frequency = frequency;
    out.data.resize(static_cast<size_t>(frames) * out.channels);
    for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
        for (int c = 0; c < out.channels; ++c) {
            // The two strides differ when channels are dropped: with 6 channels, frame 2 reads
            // decoded[12] and [13] and writes data[4] and [5].
            out.data[f * out.channels + c] = decoded[f * channels + c] / 32768.0f;
        }
    }
    std::free(decoded);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : m_name(std::move(name)),
      m_channels(channels),
      m_frequency(frequency),
      m_data(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string_view name, int channels, int frequency,
                                             std::vector<float> samples) {
    // These are preconditions for callers with their own samples. Both decoders meet them by
    // limiting the channels to one or two and sizing the data in whole frames.
    assert((channels == 1 || channels == 2) && "an audio clip has one or two channels");
    assert(frequency > 0 && "an audio clip needs a positive sample rate");
    assert(samples.size() % static_cast<size_t>(channels) == 0 && "samples must fill whole frames");
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::string(name), channels, frequency, std::move(samples)));
}

// The name serves both as the context of log messages and as the clip's name.
std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& bytes,
                                              std::string_view name) {
    Decoded d;
    if (!DecodeWav(bytes, name, d))
        return nullptr;
    return Create(name, d.channels, d.frequency, std::move(d.data));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& bytes,
                                              std::string_view name) {
    Decoded d;
    if (!DecodeOgg(bytes, name, d))
        return nullptr;
    return Create(name, d.channels, d.frequency, std::move(d.data));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const Result<std::string> file = Assets::ReadFile(path);
    if (!file) {
        Log::Error("audio file cannot be read: " + file.Error(), path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes(file->begin(), file->end());
    Decoded d;
    bool ok = false;
    // The leading bytes choose the decoder, not the file extension, so a misnamed file still
    // plays.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = DecodeWav(bytes, path, d);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = DecodeOgg(bytes, path, d);
    } else {
        Log::Error("audio file is neither WAV nor Ogg Vorbis", path);
    }
    if (!ok)
        return nullptr;
    // Messages above carry the full path, but the clip is named by its stem: "sfx/door.wav"
    // becomes "door".
    return Create(StemOf(path), d.channels, d.frequency, std::move(d.data));
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadAsset(const std::string& assetPath) {
    // Weak entries: a clip is decoded once while anything plays or holds it, and freed after.
    if (auto cached = AssetCache<AudioClip>::Find(assetPath))
        return cached;
    std::optional<std::string> file = Assets::Resolve(assetPath);
    if (!file)
        return Failure{"asset path \"" + assetPath + "\" must be relative to the assets folder"};
    // Declared outside the block so that the clip and the messages outlive the capture.
    std::shared_ptr<AudioClip> clip;
    std::vector<LogEntry> lines;
    {
        LogCapture capture;  // a failure's reason goes to the caller, who names the field
        clip = Load(*file);
        lines = capture.Entries();
    }
    // Load logs its error last, after any warnings, so the final entry is the reason for the
    // failure.
    if (!clip)
        return Failure{lines.empty() ? "cannot be played" : lines.back().message};
    // On success the captured lines, such as a cut-short warning, are written again now that the
    // capture has ended; otherwise they would be lost.
    for (const LogEntry& line : lines)
        Log::Write(line.level, line.message, line.context);
    clip->m_assetPath = assetPath;
    // Only a successful load is stored, so a file that failed is tried again on the next call.
    AssetCache<AudioClip>::Put(assetPath, clip);
    return clip;
}

}  // namespace engine
