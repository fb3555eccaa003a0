#pragma once
// Strings the movements on its object into one sequence, handing each the overshoot of the one
// before so the chain keeps exact time, and loops or ping-pongs the whole sequence for ever.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

class PatternMovement;

/// Plays the PatternMovements of its object one after another, for ever.
class Pattern : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Pattern>& t);

    /// Gathers the object's movements (taking over their start-up) and checks they can play.
    void Awake();
    /// Starts the sequence when m_playOnStart is set.
    void Start();

    /// Plays the next movement of the sequence (the first one at the start).
    void PlayPattern();
    /// Stops the movement now playing without resetting it; the chain halts, and a later
    /// PlayPattern goes on with the next movement.
    void StopPattern();

    /// Index of the movement now playing (−1 before the first).
    int Current() const { return m_current; }
    /// True while the sequence runs backwards (ping-pong).
    bool PlayingBackwards() const { return m_backWards; }
    /// The movements in component order.
    const std::vector<engine::Ref<PatternMovement>>& Movements() const { return m_movements; }
    /// False when the movements cannot make a sequence (none, or no time to play); logged.
    bool Playable() const { return m_playable; }

private:
    void PlayNext();
    void Step();
    void Play();
    void OnMovementEnded(float overshoot);
    bool CheckPlayable();

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;  // seconds: the start offset, then the overshoot carried on
    bool m_pingpong = false;
    bool m_playOnStart = true;
    bool m_playable = false;
};

}  // namespace TBGameplay
