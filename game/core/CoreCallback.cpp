/*
 * Hooks the handler chain into Engine::Reset; subscription ids keep counting.
 */
#include "game/core/CoreCallback.h"

#include "engine/core/ResetHooks.h"

ENGINE_REGISTER_RESET(EventHandlers, &TBCore::Events::CallbackChain::ClearAll);
