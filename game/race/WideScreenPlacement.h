#pragma once
// Moves a UI element to another place when the screen is wider than tall (a desktop window, a
// landscape browser): the portrait layout's places, made for a tall screen, would run into the
// title and the HUD there, while the sides beside the race's portrait view stand empty. The
// element keeps its own (portrait) place on a tall screen.
//
// From data: {"type": "WideScreenPlacement", "m_wideAnchorMin": [1, 0.5], "m_wideAnchorMax":
//             [1, 0.5], "m_widePivot": [1, 0.5], "m_widePosition": [-20, 0], "m_wideScale": 0.6}
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A UI element's place on a wide screen.
class WideScreenPlacement : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WideScreenPlacement>& t);

    /// True for a screen (canvas units) wider than tall.
    static bool IsWide(engine::Vector2 size) { return size.x > size.y; }

    void LateUpdate();

    engine::Vector2 m_wideAnchorMin{0.5f, 0.5f};
    engine::Vector2 m_wideAnchorMax{0.5f, 0.5f};
    engine::Vector2 m_widePivot{0.5f, 0.5f};
    engine::Vector2 m_widePosition{0, 0};
    float m_wideScale = 1.0f;

private:
    struct Place {
        engine::Vector2 anchorMin, anchorMax, pivot, position;
        float scale = 1.0f;
    };
    Place m_tall;
    int m_shown = -1;  // -1 nothing applied yet, 0 the tall place, 1 the wide one
};
