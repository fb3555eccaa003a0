/*
 * Registers Hat, a component without reflected fields, with the engine.
 */
#include "game/racer/Hat.h"

ENGINE_REGISTER_COMPONENT(Hat);
