/*
 * Copies a component's sky, ambient and fog fields into the one shared render environment. Each
 * Apply overwrites all of these values, so with several components the latest call wins.
 */
#include "engine/render/EnvironmentSettings.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EnvironmentSettings);

void EnvironmentSettings::Reflect(TypeBuilder<EnvironmentSettings>& t) {
    // A new field needs an entry here to be reflected and a line in Apply to take effect.
    ENGINE_FIELD(t, m_skyTop)
        .Field("m_skyHorizon", &EnvironmentSettings::m_skyHorizon)
        .Field("m_skyGround", &EnvironmentSettings::m_skyGround)
        .Field("m_ambientIntensity", &EnvironmentSettings::m_ambientIntensity)
        .Field("m_fog", &EnvironmentSettings::m_fog)
        .Field("m_fogColor", &EnvironmentSettings::m_fogColor)
        .Field("m_fogStart", &EnvironmentSettings::m_fogStart)
        .Field("m_fogEnd", &EnvironmentSettings::m_fogEnd);
}

void EnvironmentSettings::Apply() const {
    // Held by reference, so the assignments change the shared settings directly; a field edited
    // later has no effect until Apply runs again.
    RenderEnvironment& e = RenderSettings::Environment();
    e.skyTop = m_skyTop;
    e.skyHorizon = m_skyHorizon;
    e.skyGround = m_skyGround;
    e.ambientIntensity = m_ambientIntensity;
    e.fog = m_fog;
    e.fogColor = m_fogColor;
    e.fogStart = m_fogStart;
    e.fogEnd = m_fogEnd;
}

}  // namespace engine
