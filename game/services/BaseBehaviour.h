#pragma once
// The framework's component base. Web images (the one thing it tracks in the full framework)
// are not part of this game, so it adds nothing to engine::Component yet; framework components
// derive from it so that such shared behaviour has one place to go.
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace TBCore {

/// Base of the framework's components.
class BaseBehaviour : public engine::Component {};

}  // namespace TBCore
