#pragma once
// The race's moments now live beside the course's, below every folder that raises them.
#include "game/events/RaceEvents.h"
