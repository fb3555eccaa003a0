#pragma once
// Why a racer exploded, kept for the race report (how a level treats its racers).
#include "engine/scene/TypeRegistry.h"

/// The cause of a racer's explosion.
enum class ExplosionCause {
    DEADLY_SURFACE = 0,    ///< touched a body on the "Deadly" layer
    CRUSHER = 1,           ///< caught in a crusher's kill volume
    OFF_THE_EDGE = 2,      ///< off the edge for too long
    BELOW_THE_COURSE = 3,  ///< a step ended below the course
    STAGGER = 4,           ///< a stagger ran its course
    OTHER = 5,             ///< asked for by name (an animation event, a wired call)
};

ENGINE_ENUM_NAMES(ExplosionCause, "DEADLY_SURFACE", "CRUSHER", "OFF_THE_EDGE", "BELOW_THE_COURSE",
                  "STAGGER", "OTHER");

/// The report key of a cause.
inline const char* ExplosionCauseKey(ExplosionCause cause) {
    switch (cause) {
        case ExplosionCause::DEADLY_SURFACE:
            return "deadly_surface";
        case ExplosionCause::CRUSHER:
            return "crusher";
        case ExplosionCause::OFF_THE_EDGE:
            return "off_the_edge";
        case ExplosionCause::BELOW_THE_COURSE:
            return "below_the_course";
        case ExplosionCause::STAGGER:
            return "stagger";
        case ExplosionCause::OTHER:
            break;
    }
    return "other";
}
