/*
 * Keeps the current track reachable and manages its finish bubbles. InitEndBubbles decides which
 * are switched on, and GetAvailableEndBubble then searches that same list in order.
 */
#include "game/course/Track.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void Track::Reflect(TypeBuilder<Track>& t) {
    ENGINE_FIELD(t, m_startPoint);
    ENGINE_FIELD(t, m_endBubbles);
}

Track::~Track() = default;

void Track::Awake() {
    // The latest track to wake replaces an earlier one.
    s_instance = Ref<Track>(this);
}

void Track::InitEndBubbles(int numGiraffes) {
    // An empty entry still uses up its index: with numGiraffes 3 and entry 1 missing, only two
    // bubbles go on.
    for (size_t i = 0; i < m_endBubbles.size(); ++i)
        if (BubbleAtEnd* bubble = m_endBubbles[i].Get())
            bubble->GetGameObject()->SetActive(int(i) < numGiraffes);
}

BubbleAtEnd* Track::GetAvailableEndBubble() const {
    for (const Ref<BubbleAtEnd>& ref : m_endBubbles) {
        BubbleAtEnd* bubble = ref.Get();
        if (bubble && bubble->GetGameObject()->ActiveInHierarchy() && !bubble->IsBurst())
            return bubble;
    }
    return nullptr;
}

void Track::ClearAllBubbleEffects() {
    for (const Ref<BubbleAtEnd>& ref : m_endBubbles)
        if (BubbleAtEnd* bubble = ref.Get())
            bubble->HideBurstEffects();
}

ENGINE_REGISTER_COMPONENT(Track);
