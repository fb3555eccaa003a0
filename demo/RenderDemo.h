#pragma once
// The demo scene shown until the game's own scenes exist, and the scene the render benchmarks
// draw: a checkered course floor, a giraffe of primitives walking in circles with a follow
// camera behind it, patterned props casting shadows, a fan's air stream, a rope line between two
// posts and a confetti burst every few seconds.
#include "engine/scene/GameObject.h"

namespace demo {

/// Handles of the demo's main objects (for additions such as 3D text and buttons).
struct RenderDemoObjects {
    engine::GameObject* camera = nullptr;   ///< the real camera (tagged "MainCamera")
    engine::GameObject* rig = nullptr;      ///< the virtual camera following the giraffe
    engine::GameObject* giraffe = nullptr;  ///< the walking figure the camera follows
    engine::GameObject* confetti = nullptr;
};

/// Builds the demo into the active scene.
class RenderDemo {
public:
    /// Adds the demo's objects; returns its main objects.
    static RenderDemoObjects Build();
};

}  // namespace demo
