#include "game/core/CoreCallback.h"

#include "engine/runtime/Engine.h"

ENGINE_REGISTER_RESET(EventHandlers, &TBCore::Events::CallbackChain::ClearAll);
