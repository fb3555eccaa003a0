#pragma once
// The save data's gzip is the engine's (engine/core/Gzip.h), under the services' own name.
#include "engine/core/Gzip.h"

namespace TBCore {
using Gzip = engine::Gzip;
}  // namespace TBCore
