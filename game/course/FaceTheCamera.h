#pragma once
// Keeps its transform turned towards the race camera (signs, billboards on the course).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A transform that faces the race camera.
class FaceTheCamera : public engine::Component {
public:
    void Update();
};
