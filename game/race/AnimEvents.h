#pragma once
// The countdown display's animation events: its clip calls these by name, and the last one
// starts the race.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// Receiver of the countdown animation's events.
class AnimEvents : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AnimEvents>& t);
    /// The count reached GO: the race starts.
    void StartCarDriving();
    /// One step of the count.
    void CountDown();
    /// The display is shown: the count starts again from three.
    void OnEnable();

private:
    int m_count = 3;
};
