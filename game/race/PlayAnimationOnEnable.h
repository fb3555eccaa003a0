#pragma once
// Plays a named state of the animator beside it from its start each time its object is switched
// on. The race flow restarts its displays (the countdown, the level-complete banner) by
// switching them off and on; an animator on its own keeps its time across that.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// Restarts an animator state whenever its object is switched on.
class PlayAnimationOnEnable : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PlayAnimationOnEnable>& t);

    void OnEnable();

    /// The state played from its start.
    std::string m_stateName;
};
