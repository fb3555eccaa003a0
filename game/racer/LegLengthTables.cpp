#include "game/racer/LegLengthTables.h"

#include "game/race/Utils.h"

float LegLengthTables::Lookup(const Table& values, float legLength) {
    return Utils::EvaluateLerpCurve(KEYS, values, legLength);
}
