#pragma once
// Weight and slant of a run of text.
#include <cstdint>

namespace engine {

/// Style of a run of text; bold and italic combine.
enum class FontStyle : uint8_t { NORMAL = 0, BOLD = 1, ITALIC = 2, BOLD_AND_ITALIC = 3 };

/// The style with bold and/or italic added.
constexpr FontStyle CombineStyle(FontStyle style, bool bold, bool italic) {
    return static_cast<FontStyle>(static_cast<uint8_t>(style) | (bold ? 1 : 0) | (italic ? 2 : 0));
}
/// True when the style is bold.
constexpr bool IsBold(FontStyle style) {
    return (static_cast<uint8_t>(style) & 1) != 0;
}
/// True when the style is italic.
constexpr bool IsItalic(FontStyle style) {
    return (static_cast<uint8_t>(style) & 2) != 0;
}

}  // namespace engine

#include "engine/scene/TypeRegistry.h"
ENGINE_ENUM_NAMES(engine::FontStyle, "NORMAL", "BOLD", "ITALIC", "BOLD_AND_ITALIC");
