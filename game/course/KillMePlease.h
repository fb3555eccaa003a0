#pragma once
// Destroys its object a set time after it is created (burst effects, flung debris).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// A self-destruct timer.
class KillMePlease : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<KillMePlease>& t);
    void Awake();

    float m_killTime = 2.0f;  ///< seconds
};

}  // namespace TBGameplay
