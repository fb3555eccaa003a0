/*
 * Decides frame by frame whether the screen is held, by comparing a running race clock with the
 * times set for reactions and lapses. BeginRace starts each race by resetting that clock and
 * supplying the random stream.
 */
#include "game/race/AutoPlayerHand.h"

#include <algorithm>

using namespace engine;

PlayStyle PlayStyle::Draw(RandomStream& stream) {
    PlayStyle s;
    s.startReaction = stream.Range(0.2f, 0.6f);
    s.hazardReaction = stream.Range(0.15f, 0.5f);
    s.lapseEvery = stream.Range(10.0f, 25.0f);
    s.lapseLength = stream.Range(0.2f, 0.6f);
    // Most races are played patiently; a few boldly.
    s.rushChance = stream.Value() < 0.75f ? stream.Range(0.0f, 0.05f) : stream.Range(0.15f, 0.35f);
    return s;
}

void AutoPlayerHand::BeginRace(const PlayStyle& style, RandomStream& stream) {
    m_style = style;
    m_stream = &stream;
    m_time = 0.0f;
    m_holdOffUntil = style.startReaction;
    m_nextLapse = style.startReaction + Around(style.lapseEvery);
    m_lapseEnds = 0.0f;
    m_wasWaiting = false;
    m_rushing = false;
}

float AutoPlayerHand::Around(float mean) {
    return m_stream ? mean * m_stream->Range(0.5f, 1.5f) : mean;
}

bool AutoPlayerHand::Hold(float dt, bool waitingForHazard) {
    m_time += dt;
    // Boldness is drawn once on reaching a hazard; a draw every frame would soon make a rush near
    // certain.
    if (waitingForHazard && !m_wasWaiting)
        m_rushing = m_stream && m_stream->Value() < m_style.rushChance;
    // If the hazard turns safe at 12 s and the drawn reaction is 0.4 s, holding resumes at 12.4 s.
    if (!waitingForHazard && m_wasWaiting && !m_rushing)
        m_holdOffUntil = std::max(m_holdOffUntil, m_time + Around(m_style.hazardReaction));
    m_wasWaiting = waitingForHazard;
    if (m_time >= m_nextLapse) {
        m_lapseEnds = m_time + Around(m_style.lapseLength);
        m_nextLapse = m_lapseEnds + Around(m_style.lapseEvery);
    }
    if (waitingForHazard && !m_rushing)
        return false;
    return m_time >= m_holdOffUntil && m_time >= m_lapseEnds;
}
