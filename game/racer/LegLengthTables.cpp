/*
 * Pairs values[i] with KEYS[i]: at length 50, halfway from 40 to 60, SPEED gives 1.3.
 */
#include "game/racer/LegLengthTables.h"

#include "game/common/Utils.h"

float LegLengthTables::Lookup(const Table& values, float legLength) {
    return Utils::EvaluateLerpCurve(KEYS, values, legLength);
}
