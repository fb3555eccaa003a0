/*
 * Divides both pointer axes by the width: at 1000 pixels, (500, 1500) becomes (0.5, 1.5).
 */
#include "game/input/InputExtension.h"

#include "engine/input/Input.h"

engine::Vector2 InputExtension::unescaledMousePosition() {
    const float width = engine::Input::ScreenSize().x;
    if (width <= 0)
        return {0, 0};
    return engine::Input::MousePosition() / width;
}
