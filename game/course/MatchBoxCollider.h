#pragma once
// An editor-time marker on course objects whose box collider was fitted to their mesh; it does
// nothing while the game runs and is kept so that scenes carrying it load.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// Marks a collider fitted to its mesh (no run-time behaviour).
class MatchBoxCollider : public engine::Component {};

}  // namespace TBGameplay
