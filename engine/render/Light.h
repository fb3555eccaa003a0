#pragma once
// The directional light (the sun): it shines along its object's +Z. The renderer uses the
// enabled light switched on last (a level's own sun over the race scene's); its shadow reaches
// QualitySettings::ShadowDistance from the camera.
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// A directional light component.
class Light : public Component {
public:
    Color m_color{1.0f, 0.96f, 0.88f, 1};  ///< warm white sunlight
    float m_intensity = 1.0f;              ///< multiplies the colour
    bool m_shadows = true;                 ///< casts shadows within the shadow distance
    float m_shadowStrength = 0.8f;         ///< 0 no darkening … 1 only ambient light in shadow

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<Light>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();

    /// The light the renderer uses (the enabled one switched on last), or nullptr.
    static Light* Main();
    /// This light as the renderer sees it.
    RenderLight ToRenderLight() const;
};

}  // namespace engine
