#pragma once
// The self-player's hand on the screen: when a decent but imperfect player holds the screen in
// press-to-move mode. It reacts a moment late to the start signal and to a hazard turning safe,
// now and then lets go for a moment (a glance at the placing, a shifted grip) and, on some
// races, walks into a hazard without waiting. How late, how often and how bold is drawn for each
// race, so the same player has good and bad races. Free of scene objects: AutoPlayer feeds it
// the race state every frame.
#include "engine/core/Random.h"

/// How one race is played: drawn when it starts.
struct PlayStyle {
    /// Seconds from the start signal to the first press.
    float startReaction = 0.3f;
    /// Mean seconds from a hazard turning safe to the press that walks on.
    float hazardReaction = 0.4f;
    /// Mean seconds of holding between two moments of letting go.
    float lapseEvery = 9.0f;
    /// Mean seconds a moment of letting go lasts.
    float lapseLength = 0.5f;
    /// Chance of walking into a hazard without waiting for it to turn safe.
    float rushChance = 0.1f;

    /// A style for one race: reactions, lapses and boldness of a player who plays well, but not
    /// perfectly.
    static PlayStyle Draw(engine::RandomStream& stream);
};

/// Holds and lets go of the screen through one race after another.
class AutoPlayerHand {
public:
    /// Starts a race played in style; draws of the race (each reaction, each lapse) come from
    /// stream, which must outlive the race.
    void BeginRace(const PlayStyle& style, engine::RandomStream& stream);
    /// One frame of dt seconds of the race. waitingForHazard: the racer stands in front of a
    /// hazard that is not safe to pass now. Returns whether the screen is held this frame.
    bool Hold(float dt, bool waitingForHazard);

    const PlayStyle& Style() const { return m_style; }
    /// Seconds since the race began.
    float RaceTime() const { return m_time; }

private:
    /// A duration around mean: uniform over [0.5, 1.5] × mean.
    float Around(float mean);

    PlayStyle m_style;
    engine::RandomStream* m_stream = nullptr;
    float m_time = 0.0f;
    float m_holdOffUntil = 0.0f;
    float m_nextLapse = 0.0f;
    float m_lapseEnds = 0.0f;
    bool m_wasWaiting = false;
    bool m_rushing = false;
};
