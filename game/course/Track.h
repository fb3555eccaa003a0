#pragma once
// The course's end: the row of finish bubbles (one per racer is switched on for a race) and the
// course's start point. Opponents always head for the first bubble that is still whole.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/RespawnPoint.h"

/// The scene's track.
class Track : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Track>& t);
    ~Track() override;

    /// The track of the loaded course, or nullptr.
    static Track* Instance() { return s_instance.Get(); }

    /// The course's start marker.
    RespawnPoint* StartPoint() const { return m_startPoint.Get(); }
    /// Switches on the first numGiraffes bubbles and off the rest.
    void InitEndBubbles(int numGiraffes);
    /// The first bubble that is switched on and still whole, or nullptr.
    BubbleAtEnd* GetAvailableEndBubble() const;
    /// Hides every bubble's burst effect.
    void ClearAllBubbleEffects();

    void Awake();

    /// The course's start marker.
    engine::Ref<RespawnPoint> m_startPoint;
    /// The bubbles in the order they are handed out.
    std::vector<engine::Ref<BubbleAtEnd>> m_endBubbles;

private:
    static inline engine::Ref<Track> s_instance;
};
