#pragma once
// The pointer position in units of the screen width (both axes), so a layout measured in
// screen widths reads the same on every screen size.
#include "engine/math/Math.h"

/// Pointer helpers.
class InputExtension {
public:
    /// (pointer x, pointer y) divided by the screen width in pixels; zero on a screen of no width.
    static engine::Vector2 unescaledMousePosition();
};
