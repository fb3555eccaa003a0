#pragma once
// The UI part of the demo scene shown until the game's own scenes exist: a title, a button that
// counts its presses (wired by method name, as scenes wire buttons) and a 3D caption floating
// over an object of the scene.
#include "engine/scene/GameObject.h"

namespace demo {

/// Builds the demo's canvas and 3D caption.
class UIDemo {
public:
    /// Adds the canvas to the active scene and, when `captioned` is given, a 3D text above it;
    /// returns the canvas object.
    static engine::GameObject* Build(engine::GameObject* captioned = nullptr);
};

}  // namespace demo
