/*
 * Returns the registered world loop; one must be registered before the call.
 */
#include "engine/scene/Lifetime.h"

#include <cassert>

namespace engine {

Lifetime& Lifetime::Get() {
    assert(s_current && "the world loop registers itself at start-up");
    return *s_current;
}

}  // namespace engine
