#pragma once
// Marks the hat a racer's body wears (a fan's wind can blow it off).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// The hat on a racer's body.
class Hat : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Hat>&) {}
};
