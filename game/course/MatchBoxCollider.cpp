/*
 * Registers a component with no behaviour under its namespaced name.
 */
#include "game/course/MatchBoxCollider.h"

namespace TBGameplay {
ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::MatchBoxCollider, MatchBoxCollider);
}  // namespace TBGameplay
