// The layers the engine's tests build their scenes on, named as a game would name its own at
// start-up (the engine itself names only layers 0 to 5).
#include "engine/scene/Layers.h"

namespace {
const bool s_testLayersNamed = [] {
    using engine::Layers;
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "Feet");
    Layers::SetName(10, "MovingObstacle");
    Layers::SetName(13, "Racer");
    Layers::SetName(14, "Ragdoll");
    Layers::SetName(15, "Pickup");
    return true;
}();
}  // namespace
