/*
 * Keeps the quality choices in one set of process-wide variables and turns them into values for a
 * given device. For anti-aliasing, render scale and shading, a stored 0 or ByDevice means
 * undecided, and the matching For method settles it from the caller's softwareDevice flag. Setters
 * of numbers bring them into range before storing. Access takes no lock, so callers on several
 * threads must order their own calls.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float DEFAULT_SHADOW_DISTANCE = 200.0f;
constexpr int BY_DEVICE = 0;
float s_shadowDistance = DEFAULT_SHADOW_DISTANCE;
int s_antiAliasing = BY_DEVICE;
float s_renderScale = 0.0f;  // by device
bool s_softwareShadows = false;
QualitySettings::Shading s_shading = QualitySettings::Shading::ByDevice;
constexpr int64_t SOFTWARE_SCENE_PIXELS = 540 * 960;
constexpr float SOFTWARE_COARSE_MESH_PIXELS = 14.0f;
}  // namespace

float QualitySettings::ShadowDistance() {
    return s_shadowDistance;
}
void QualitySettings::SetShadowDistance(float distance) {
    // With 0 as the first argument, std::max gives 0 for NaN too, because the comparison is false.
    s_shadowDistance = std::max(0.0f, distance);
}
int QualitySettings::AntiAliasing() {
    return s_antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
    // Rounds down to a supported count: 3 becomes 2 and 8 becomes 4.
    s_antiAliasing = samples <= 0 ? BY_DEVICE : samples >= 4 ? 4 : (samples >= 2 ? 2 : 1);
}
int QualitySettings::AntiAliasingFor(bool softwareDevice) {
    if (s_antiAliasing != BY_DEVICE)
        return s_antiAliasing;
    return softwareDevice ? 1 : 4;
}
int QualitySettings::ShadowMapSizeFor(bool softwareDevice) {
    return softwareDevice ? 1024 : 2048;
}
float QualitySettings::RenderScale() {
    return s_renderScale;
}
void QualitySettings::SetRenderScale(float scale) {
    // The negated test sends NaN to 0 along with negatives; 0.1 is raised to 0.25 and 2 is lowered
    // to 1.
    s_renderScale = !(scale > 0.0f) ? 0.0f : std::clamp(scale, 0.25f, 1.0f);
}
float QualitySettings::RenderScaleFor(bool) {
    return s_renderScale > 0.0f ? s_renderScale : 1.0f;
}
int64_t QualitySettings::ScenePixelBudgetFor(bool softwareDevice) {
    // An explicit scale lifts the limit; otherwise a software device gets 540 × 960 = 518400
    // pixels.
    return s_renderScale > 0.0f || !softwareDevice ? 0 : SOFTWARE_SCENE_PIXELS;
}
bool QualitySettings::SoftwareShadows() {
    return s_softwareShadows;
}
void QualitySettings::SetSoftwareShadows(bool on) {
    s_softwareShadows = on;
}
bool QualitySettings::ShadowsFor(bool softwareDevice) {
    return !softwareDevice || s_softwareShadows;
}
bool QualitySettings::StaticShadowsFor(bool softwareDevice) {
    return !softwareDevice;
}
QualitySettings::Shading QualitySettings::GetShading() {
    return s_shading;
}
void QualitySettings::SetShading(Shading shading) {
    s_shading = shading;
}
bool QualitySettings::VertexShadingFor(bool softwareDevice) {
    if (s_shading == Shading::ByDevice)
        return softwareDevice;
    return s_shading == Shading::PerVertex;
}
float QualitySettings::CoarseMeshPixelsFor(bool softwareDevice) {
    return softwareDevice ? SOFTWARE_COARSE_MESH_PIXELS : 0.0f;
}
// Keep these values in step with the initialisers above.
void QualitySettings::Reset() {
    s_shadowDistance = DEFAULT_SHADOW_DISTANCE;
    s_antiAliasing = BY_DEVICE;
    s_renderScale = 0.0f;
    s_softwareShadows = false;
    s_shading = Shading::ByDevice;
}

}  // namespace engine
