#pragma once
// The course's moments now live beside the race's, below every folder that raises them.
#include "game/events/CourseEvents.h"
