/*
 * Gives each kind of save value the readable name that type-error messages show.
 */
#include "game/services/savedata/SaveValue.h"

namespace TBCore {

const char* SaveValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::NULL_VALUE:
            return "null";
        case Kind::BOOL:
            return "bool";
        case Kind::INT:
            return "32-bit integer";
        case Kind::LONG:
            return "64-bit integer";
        case Kind::FLOAT:
            return "float";
        case Kind::STRING:
            return "string";
        case Kind::LIST:
            return "list";
        case Kind::OBJECT:
            return "object";
    }
    // Reached only by a Kind cast from a number outside the enumerators.
    return "?";
}

}  // namespace TBCore
