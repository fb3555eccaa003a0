/*
 * Turns the sounds started on sources into stereo samples, or advances them silently by the same
 * amount. Sources hold live settings and voices hold playing clips; a voice names its source by
 * id, so changed settings are picked up at the next block. Run walks the voices, BeginBlock works
 * out each one's delay, gain and step, and MixVoice or SkipVoice moves its position. Finished
 * voices are only marked during that walk; RemoveFinished erases them afterwards. Nothing here
 * locks, so calls must not overlap across threads.
 */
#include "engine/audio/AudioMixingCore.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixingCore::AudioMixingCore(int outputFrequency) : m_frequency(outputFrequency) {
    assert(outputFrequency > 0 && "the mixer needs a positive output rate");
    m_voices.reserve(MAX_VOICES);
}

// Leaves m_nextId alone, so ids handed out earlier do not match the sources created next. The
// frame clock and voice serials also run on.
void AudioMixingCore::Reset() {
    m_voices.clear();
    m_sources.clear();
}

AudioMixingCore::Source* AudioMixingCore::Find(SourceId id) {
    auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : &it->second;
}

const AudioMixingCore::Source* AudioMixingCore::Find(SourceId id) const {
    auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : &it->second;
}

AudioMixingCore::SourceId AudioMixingCore::CreateSource(bool temporary) {
    SourceId id = m_nextId++;
    if (m_nextId == NO_SOURCE)
        m_nextId = 1;
    Source& s = m_sources[id];
    s.temporary = temporary;
    return id;
}

void AudioMixingCore::DestroySource(SourceId id) {
    Stop(id);
    m_sources.erase(id);
}

void AudioMixingCore::SetVolume(SourceId id, float volume) {
    if (Source* s = Find(id))
        s->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixingCore::SetPitch(SourceId id, float pitch) {
    if (Source* s = Find(id))
        s->pitch = std::clamp(pitch, 0.0f, MAX_PITCH);
}

void AudioMixingCore::SetPan(SourceId id, float pan) {
    if (Source* s = Find(id))
        s->pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioMixingCore::SetLoop(SourceId id, bool loop) {
    if (Source* s = Find(id))
        s->loop = loop;
}

void AudioMixingCore::SetOutputGroup(SourceId id, std::shared_ptr<AudioMixerGroup> group) {
    if (Source* s = Find(id))
        s->group = std::move(group);
}

// The returned reference points into m_voices and holds only until that vector next changes, so
// callers fill it in at once.
AudioMixingCore::Voice& AudioMixingCore::AllocateVoice() {
    if (static_cast<int>(m_voices.size()) < MAX_VOICES)
        return m_voices.emplace_back();
    if (!m_warnedVoiceLimit) {
        Log::Warning("more than " + std::to_string(MAX_VOICES) +
                     " sounds at once; the oldest one-shot is cut off");
        m_warnedVoiceLimit = true;
    }
    // Prefer cutting an old one-shot over a main voice (music, a channel's sound).
    auto older = [](const Voice& a, const Voice& b) {
        // One-shots order before main voices, then lower serials first. Among one-shots 7 and 9
        // and main voice 2, number 7 is replaced; a main voice goes only when there is no
        // one-shot.
        if (a.main != b.main)
            return !a.main;
        return a.serial < b.serial;
    };
    Voice& victim = *std::min_element(m_voices.begin(), m_voices.end(), older);
    victim = Voice{};
    return victim;
}

void AudioMixingCore::Play(SourceId id, std::shared_ptr<AudioClip> clip, uint64_t delayFrames) {
    Source* s = Find(id);
    if (s == nullptr || !clip)
        return;
    s->paused = false;
    // Only the main voice is dropped; one-shots go on. Doing this before AllocateVoice frees a
    // slot, so restarting a playing source at the voice limit cuts off no other sound.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [id](const Voice& v) { return v.source == id && v.main; }),
                   m_voices.end());
    Voice& v = AllocateVoice();
    v.source = id;
    v.clip = std::move(clip);
    v.delay = delayFrames;
    v.main = true;
    v.serial = m_nextSerial++;
}

// The voice keeps `main` false, so it never loops and a later Play leaves it sounding. A paused
// source stays paused, and the overlay is held until it resumes.
void AudioMixingCore::PlayOneShot(SourceId id, std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (Find(id) == nullptr || !clip)
        return;
    Voice& v = AllocateVoice();
    v.source = id;
    v.clip = std::move(clip);
    v.volumeScale = std::max(volumeScale, 0.0f);
    v.serial = m_nextSerial++;
}

void AudioMixingCore::Stop(SourceId id) {
    if (Source* s = Find(id))
        s->paused = false;
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [id](const Voice& v) { return v.source == id; }),
                   m_voices.end());
}

void AudioMixingCore::Pause(SourceId id) {
    if (Source* s = Find(id))
        s->paused = true;
}

void AudioMixingCore::UnPause(SourceId id) {
    if (Source* s = Find(id))
        s->paused = false;
}

bool AudioMixingCore::IsPlaying(SourceId id) const {
    const Source* s = Find(id);
    if (s == nullptr || s->paused)
        return false;
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [id](const Voice& v) { return v.source == id && !v.finished; });
}

bool AudioMixingCore::IsPaused(SourceId id) const {
    const Source* s = Find(id);
    return s != nullptr && s->paused;
}

double AudioMixingCore::PlaybackTime(SourceId id) const {
    for (const Voice& v : m_voices) {
        if (v.source == id && v.main)
            return v.position / v.clip->Frequency();
    }
    return 0.0;
}

namespace {
// Where a voice stands `frames` output frames after `from`. Mixing and advancing unheard both
// compute every position with this one product and sum, never by adding steps up, so both
// reach the same position and end a clip on the same frame.
inline double Advanced(double from, int64_t frames, double step) {
    return from + static_cast<double>(frames) * step;
}
}  // namespace

// Returns false when the voice makes no sound in this block, because it still waits or its clip is
// empty. With a delay of 300 and blocks of 256 frames, the first block uses up 256 and stays
// silent; the second uses the other 44 and sounds from frame 44.
bool AudioMixingCore::BeginBlock(Voice& v, const Source& s, int frames, Block& b) {
    b.first = 0;
    if (v.delay > 0) {
        uint64_t wait = std::min<uint64_t>(v.delay, static_cast<uint64_t>(frames));
        v.delay -= wait;
        b.first = static_cast<int>(wait);
        if (b.first >= frames)
            return false;
    }
    const AudioClip& clip = *v.clip;
    b.length = clip.Samples();
    if (b.length == 0) {
        v.finished = true;
        return false;
    }
    const float gain = s.volume * v.volumeScale * (s.group ? s.group->EffectiveVolume() : 1.0f);
    // Pan only lowers the far side: at 0.5 the left gain is halved and the right one stays whole.
    b.target[0] = gain * std::min(1.0f, 1.0f - s.pan);
    b.target[1] = gain * std::min(1.0f, 1.0f + s.pan);
    if (!v.started) {
        // A voice starts at its gain; the clip brings its own attack.
        v.lastGain[0] = b.target[0];
        v.lastGain[1] = b.target[1];
        v.started = true;
    }
    // Covers the difference in sample rate as well as pitch: a 22050 Hz clip at pitch 1 in a 44100
    // Hz mix moves 0.5 clip frames per output frame.
    b.step = s.pitch * static_cast<double>(clip.Frequency()) / m_frequency;
    b.loop = v.main && s.loop;
    b.rampFrom[0] = v.lastGain[0];
    b.rampFrom[1] = v.lastGain[1];
    b.ramp = b.rampFrom[0] != b.target[0] || b.rampFrom[1] != b.target[1];
    return true;
}

void AudioMixingCore::Block::GainAt(int k, float g[2]) const {
    // Counting from k + 1 brings t to 1 on the last ramp frame, 255. A block shorter than the ramp
    // ends on an in-between gain, and the next block starts a new ramp from there.
    if (ramp && k < DECLICK_FRAMES) {
        const float t = static_cast<float>(k + 1) / DECLICK_FRAMES;
        g[0] = rampFrom[0] + (target[0] - rampFrom[0]) * t;
        g[1] = rampFrom[1] + (target[1] - rampFrom[1]) * t;
    } else {
        g[0] = target[0];
        g[1] = target[1];
    }
}

void AudioMixingCore::MixVoice(Voice& v, const Source& s, float* out, int frames) {
    Block b;
    if (!BeginBlock(v, s, frames, b))
        return;
    const AudioClip& clip = *v.clip;
    const float* data = clip.Data();
    const int channels = clip.Channels();
    const double length = static_cast<double>(b.length);

    double base = v.position;  // position at frame `segment` (the block's start or the last wrap)
    int segment = b.first;
    double position = base;
    float g[2] = {b.target[0], b.target[1]};
    for (int i = b.first; i < frames; ++i) {
        b.GainAt(i - b.first, g);
        const int64_t i0 = static_cast<int64_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(i0));
        int64_t i1 = i0 + 1;
        // Past the last frame a loop blends into frame 0, while a clip that ends repeats its last
        // frame. At position 9.25 of a 10-frame clip, frame 9 is blended with frame 0 or with
        // itself.
        if (i1 >= b.length)
            i1 = b.loop ? 0 : i0;
        const float* a = data + i0 * channels;
        const float* c = data + i1 * channels;
        const float left = a[0] + (c[0] - a[0]) * frac;
        const float right = channels == 2 ? a[1] + (c[1] - a[1]) * frac : left;
        out[2 * i] += left * g[0];
        out[2 * i + 1] += right * g[1];
        position = Advanced(base, i + 1 - segment, b.step);
        if (position >= length) {
            if (!b.loop) {
                v.finished = true;
                break;
            }
            // Keeping the overshoot holds the loop in time: from 0 with length 10 and step 4,
            // frame 2 advances to 12, so frame 3 reads at 2. Later positions are counted from this
            // wrap. The remainder also covers a step longer than the whole clip.
            position = std::fmod(position, length);
            base = position;
            segment = i + 1;
        }
    }
    v.position = position;
    v.lastGain[0] = g[0];
    v.lastGain[1] = g[1];
}

// Moves in jumps instead of frame by frame: each pass covers the rest of the block or the stretch
// up to the clip's end.
void AudioMixingCore::SkipVoice(Voice& v, const Source& s, int frames) {
    Block b;
    if (!BeginBlock(v, s, frames, b))
        return;
    const double length = static_cast<double>(b.length);
    double base = v.position;
    int segment = b.first;
    int last = frames - 1;  // the last frame the voice sounds on in this block
    for (;;) {
        const int64_t left = frames - segment;
        const double end = Advanced(base, left, b.step);
        if (!(end >= length)) {
            v.position = end;
            break;
        }
        // The first frame whose advance reaches the clip's end: positions only grow with the
        // frame count (the step is never negative), so a binary search finds it.
        int64_t lo = 1, hi = left;
        // `hi` is known to reach the end, or the loop would have stopped above. With base 0, step
        // 4 and length 10, two steps give 8 and three give 12, so lo becomes 3. Testing with
        // Advanced avoids a division that could round to a neighbouring frame.
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (Advanced(base, mid, b.step) >= length)
                hi = mid;
            else
                lo = mid + 1;
        }
        const double reached = Advanced(base, lo, b.step);
        if (!b.loop) {
            v.position = reached;
            v.finished = true;
            // A frame sounds before its advance, so with lo = 3 from segment 0 the last frame
            // heard is 2.
            last = segment + static_cast<int>(lo) - 1;
            break;
        }
        base = std::fmod(reached, length);
        segment += static_cast<int>(lo);
        if (segment >= frames) {
            v.position = base;
            break;
        }
    }
    if (last >= b.first) {
        b.GainAt(last - b.first, v.lastGain);
    } else {
        v.lastGain[0] = b.target[0];  // an empty block, as MixVoice leaves it
        v.lastGain[1] = b.target[1];
    }
}

void AudioMixingCore::RemoveFinished() {
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.finished; }),
        m_voices.end());
    // The sources that still sound, sorted once, so a full table costs a search per temporary
    // source rather than a walk over every voice for each of them.
    std::array<SourceId, MAX_VOICES> sounding;
    size_t count = 0;
    for (const Voice& v : m_voices)
        sounding[count++] = v.source;
    std::sort(sounding.begin(), sounding.begin() + count);
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        // A temporary source without a voice is erased at the end of the run, so it must be given
        // its sound before the next Mix or Skip.
        const bool silent =
            it->second.temporary &&
            !std::binary_search(sounding.begin(), sounding.begin() + count, it->first);
        it = silent ? m_sources.erase(it) : std::next(it);
    }
}

void AudioMixingCore::Run(float* out, int frames) {
    assert(frames >= 0 && "cannot mix a negative number of frames");
    if (out != nullptr)
        std::memset(out, 0, sizeof(float) * OUTPUT_CHANNELS * static_cast<size_t>(frames));
    for (Voice& v : m_voices) {
        const Source* s = Find(v.source);
        if (s == nullptr) {
            v.finished = true;
            continue;
        }
        // Paused voices use up neither clip position nor start delay, though the clock below still
        // advances.
        if (s->paused)
            continue;
        if (out != nullptr)
            MixVoice(v, *s, out, frames);
        else
            SkipVoice(v, *s, frames);
    }
    RemoveFinished();
    m_mixedFrames += static_cast<uint64_t>(frames);
}

void AudioMixingCore::Mix(float* out, int frames) {
    assert(out != nullptr && "mixing needs an output buffer");
    Run(out, frames);
}

void AudioMixingCore::Skip(int frames) {
    Run(nullptr, frames);
}

}  // namespace engine
