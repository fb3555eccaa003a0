#include "engine/render/Light.h"

#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
detail::LiveList<Light>& Lights() {
    static detail::LiveList<Light> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(Light);

void Light::Reflect(TypeBuilder<Light>& t) {
    ENGINE_FIELD(t, m_color)
        .Field("m_intensity", &Light::m_intensity)
        .Field("m_shadows", &Light::m_shadows)
        .Field("m_shadowStrength", &Light::m_shadowStrength);
}

void Light::OnEnable() {
    Lights().Add(this);
}
void Light::OnDisable() {
    Lights().Remove(this);
}

Light* Light::Main() {
    // The last one switched on: a level loaded on top of the race scene brings its own sun,
    // and the race scene's lights the course again once the level is gone.
    std::vector<Light*> all = Lights().Items();
    return all.empty() ? nullptr : all.back();
}

RenderLight Light::ToRenderLight() const {
    RenderLight l;
    l.enabled = true;
    l.direction = GetTransform()->Forward();
    l.color = m_color;
    l.intensity = std::max(0.0f, m_intensity);
    l.shadows = m_shadows;
    l.shadowStrength = Mathf::Clamp01(m_shadowStrength);
    return l;
}

}  // namespace engine
