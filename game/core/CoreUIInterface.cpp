/*
 * Registers the component under the unqualified name CoreUIInterface.
 */
#include "game/core/CoreUIInterface.h"

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::CoreUIInterface, CoreUIInterface);
