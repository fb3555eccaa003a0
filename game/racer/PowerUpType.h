#pragma once
// What a pickup does to the racer whose foot touches it. The pickup component (PowerUp, with
// the course) names this type as PowerUp::PowerUpType.
#include "engine/scene/TypeRegistry.h"

/// Effects of pickups: fixed leg lengths, stiff stilts, or a neck length.
enum class PowerUpType {
    VERY_SHORT_LEGS = 0,  ///< legs 4 and 4, spread 1
    SHORT_LEGS = 1,       ///< legs 6 and 6, spread 1.4
    MEDIUM_LEGS = 2,      ///< legs 10 and 10, spread 1.4
    LONG_LEGS = 3,        ///< legs 16 and 18, spread 1.4
    VERY_LONG_LEGS = 4,   ///< legs 30 and 42, spread 1.4
    SHORT_NECK = 5,       ///< neck to 0.8 at acceleration 5
    MEDIUM_NECK = 6,      ///< neck to 1.06 at acceleration 100
    LONG_NECK = 7,        ///< neck to 3 at acceleration 100
    STIFF_LEGS = 8,       ///< legs 0 and 30 (rigid stilts), spread 1
};

ENGINE_ENUM_NAMES(PowerUpType, "VERY_SHORT_LEGS", "SHORT_LEGS", "MEDIUM_LEGS", "LONG_LEGS",
                  "VERY_LONG_LEGS", "SHORT_NECK", "MEDIUM_NECK", "LONG_NECK", "STIFF_LEGS");
