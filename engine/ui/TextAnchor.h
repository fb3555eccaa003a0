#pragma once
// Where a text block sits in its rectangle, and how lines line up.
#include <cstdint>

namespace engine {

/// Corner, edge middle or centre that a text block (or a layout's children) is aligned to.
enum class TextAnchor : uint8_t {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

/// 0 left, 0.5 centre, 1 right.
constexpr float AnchorX(TextAnchor anchor) {
    return (static_cast<int>(anchor) % 3) * 0.5f;
}
/// 1 upper, 0.5 middle, 0 lower.
constexpr float AnchorY(TextAnchor anchor) {
    return 1.0f - (static_cast<int>(anchor) / 3) * 0.5f;
}

/// What happens to text wider than its rectangle.
enum class HorizontalWrapMode : uint8_t { WRAP, OVERFLOW };
/// What happens to lines below the bottom of the rectangle.
enum class VerticalWrapMode : uint8_t { TRUNCATE, OVERFLOW };

}  // namespace engine

#include "engine/scene/TypeRegistry.h"
ENGINE_ENUM_NAMES(engine::TextAnchor, "UPPER_LEFT", "UPPER_CENTER", "UPPER_RIGHT", "MIDDLE_LEFT",
                  "MIDDLE_CENTER", "MIDDLE_RIGHT", "LOWER_LEFT", "LOWER_CENTER", "LOWER_RIGHT");
ENGINE_ENUM_NAMES(engine::HorizontalWrapMode, "WRAP", "OVERFLOW");
ENGINE_ENUM_NAMES(engine::VerticalWrapMode, "TRUNCATE", "OVERFLOW");
