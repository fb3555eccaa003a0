#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float DEFAULT_SHADOW_DISTANCE = 50.0f;
constexpr int DEFAULT_ANTI_ALIASING = 4;
float s_shadowDistance = DEFAULT_SHADOW_DISTANCE;
int s_antiAliasing = DEFAULT_ANTI_ALIASING;
}  // namespace

float QualitySettings::ShadowDistance() {
    return s_shadowDistance;
}
void QualitySettings::SetShadowDistance(float distance) {
    s_shadowDistance = std::max(0.0f, distance);
}
int QualitySettings::AntiAliasing() {
    return s_antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
    s_antiAliasing = samples >= 4 ? 4 : (samples >= 2 ? 2 : 1);
}
void QualitySettings::Reset() {
    s_shadowDistance = DEFAULT_SHADOW_DISTANCE;
    s_antiAliasing = DEFAULT_ANTI_ALIASING;
}

}  // namespace engine
