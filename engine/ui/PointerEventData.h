#pragma once
// What a UI component learns about a press: where the pointer is and where the press began.
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

/// One pointer event as the event system delivers it.
struct PointerEventData {
    Vector2 position{0, 0};                 ///< pointer now, screen pixels (origin bottom-left)
    Vector2 pressPosition{0, 0};            ///< where the press began
    int button = 0;                         ///< 0: primary touch or left mouse button
    Ref<GameObject> pointerPress;           ///< the object that received the press (may be missing)
    Ref<GameObject> pointerCurrentRaycast;  ///< the topmost UI object under the pointer
    float pressTime = 0;                    ///< game time of the press, seconds
};

}  // namespace engine
