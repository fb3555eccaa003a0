#pragma once
// A scene's sky, ambient light and fog as designer fields: while enabled it writes them into
// RenderSettings (when enabled, and again after any change through Apply).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Scene-level environment settings.
class EnvironmentSettings : public Component {
public:
    Color m_skyTop = Color::Bytes(92, 170, 240);
    Color m_skyHorizon = Color::Bytes(206, 234, 250);
    Color m_skyGround = Color::Bytes(170, 200, 190);
    float m_ambientIntensity = 1.0f;
    bool m_fog = true;
    Color m_fogColor = Color::Bytes(206, 234, 250);
    float m_fogStart = 40.0f;  ///< world units from the camera
    float m_fogEnd = 160.0f;

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<EnvironmentSettings>& t);
    /// Applies the fields when switched on.
    void OnEnable() { Apply(); }
    /// Writes the fields into RenderSettings.
    void Apply() const;
};

}  // namespace engine
