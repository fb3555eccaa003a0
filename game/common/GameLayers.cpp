// The game's layers, named at start-up beside the engine's own: the scenes, the physics masks,
// the path finder ("Ground" is what it walks on) and the triggers all refer to them by name.
#include "engine/scene/Layers.h"

namespace {
const bool s_gameLayersNamed = [] {
    using engine::Layers;
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "Feet");
    Layers::SetName(10, "MovingObstacle");
    Layers::SetName(11, "Deadly");
    Layers::SetName(12, "AIPauseZone");
    Layers::SetName(13, "Racer");
    Layers::SetName(14, "Ragdoll");
    Layers::SetName(15, "Pickup");
    Layers::SetName(16, "CameraVolume");
    return true;
}();
}  // namespace
