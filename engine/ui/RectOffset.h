#pragma once
// Inner margins of a layout group, canvas units.
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Padding on each side.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<RectOffset>& t) {
        ENGINE_FIELD(t, left);
        ENGINE_FIELD(t, right);
        ENGINE_FIELD(t, top);
        ENGINE_FIELD(t, bottom);
    }
};

}  // namespace engine
