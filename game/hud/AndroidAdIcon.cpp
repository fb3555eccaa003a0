/*
 * Registers a marker component that adds no behaviour of its own.
 */
#include "game/hud/AndroidAdIcon.h"

ENGINE_REGISTER_COMPONENT(AndroidAdIcon);
