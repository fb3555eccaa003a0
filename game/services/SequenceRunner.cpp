/*
 * Registers the shared sequence runner with the engine under its bare class name.
 */
#include "game/services/SequenceRunner.h"

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::SequenceRunner, SequenceRunner);
