/*
 * Crossfades looping music between two decks, each with its own audio source made on first use.
 * Play only picks which deck rises and which falls; Update, given the elapsed seconds, moves the
 * fades, sets the volumes and releases a clip once its deck has faded out. Both decks can sound at
 * once, with m_current naming the one last given a clip.
 */
#include "game/race/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {
AudioMixingCore& Core() {
    return AudioSystem::Get().Core();
}
constexpr float HALF_PI = 1.57079633f;
}  // namespace

MusicPlayer::~MusicPlayer() {
    for (Deck& d : m_decks)
        if (d.source != AudioMixingCore::NO_SOURCE)
            Core().DestroySource(d.source);
}

void MusicPlayer::SetGroup(std::shared_ptr<AudioMixerGroup> group) {
    m_group = std::move(group);
    for (Deck& d : m_decks)
        if (d.source != AudioMixingCore::NO_SOURCE)
            Core().SetOutputGroup(d.source, m_group);
}

AudioMixingCore::SourceId MusicPlayer::Source(Deck& deck) {
    // The audio system forgets every source when the engine is reset; make a new one then.
    if (deck.source == AudioMixingCore::NO_SOURCE || !Core().SourceExists(deck.source)) {
        deck.source = Core().CreateSource();
        Core().SetLoop(deck.source, true);
        Core().SetOutputGroup(deck.source, m_group);
    }
    return deck.source;
}

void MusicPlayer::Apply(Deck& deck) {
    // Equal power: halfway through a crossfade both tracks sound at 0.71, not 0.5, so the
    // music does not dip.
    Core().SetVolume(Source(deck), deck.volume * std::sin(deck.fade * HALF_PI));
}

bool MusicPlayer::Play(std::shared_ptr<AudioClip> clip, float volume) {
    Deck& current = m_decks[m_current];
    // Asking again for the current clip also turns round a fade-out already under way, without
    // restarting the track.
    if (clip && current.clip == clip) {
        current.volume = volume;
        current.rising = true;
        return false;
    }
    current.rising = false;  // fades out
    if (!clip)
        return false;
    m_current = 1 - m_current;
    Deck& next = m_decks[m_current];
    // Going back to the track still fading out picks it up at its present fade; any other clip
    // replaces what this deck was playing and starts from silence.
    const bool resumed = next.clip == clip && next.fade > 0.0f;
    next.volume = volume;
    next.rising = true;
    if (!resumed) {
        next.clip = std::move(clip);
        next.fade = 0.0f;
        // The volume is brought to 0 before playback starts, so the new track does not burst in at
        // the source's earlier level.
        Apply(next);
        Core().Play(Source(next), next.clip);
    }
    return !resumed;
}

void MusicPlayer::Update(float seconds) {
    const float step = std::max(seconds, 0.0f) / CROSSFADE_SECONDS;
    for (Deck& d : m_decks) {
        if (!d.clip)
            continue;
        d.fade = std::clamp(d.fade + (d.rising ? step : -step), 0.0f, 1.0f);
        Apply(d);
        if (!d.rising && d.fade <= 0.0f) {
            Core().Stop(Source(d));
            d.clip = nullptr;
        }
    }
}

void MusicPlayer::Stop() {
    for (Deck& d : m_decks) {
        if (d.source != AudioMixingCore::NO_SOURCE && Core().SourceExists(d.source))
            Core().Stop(d.source);
        d.clip = nullptr;
        d.fade = 0.0f;
        d.rising = false;
    }
}
