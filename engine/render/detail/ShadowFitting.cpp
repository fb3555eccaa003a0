#include "engine/render/detail/ShadowFitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/render/ViewMath.h"
#include "engine/render/detail/Culling.h"

namespace engine::gl {

// Fits an orthographic light box around the camera's view out to the shadow distance. The
// box is a sphere's square, so turning the camera does not resize it, and its centre moves
// in whole texels, so shadow edges do not crawl as the camera follows a racer.
Matrix4 FitShadowToView(const RenderView& view, float aspect, const RenderLight& light,
                        float distance, int mapSize, float& texelWorld) {
    const float reach = std::min(distance, view.farClip);
    Matrix4 slice = ViewMath::Perspective(view.fieldOfView, aspect, view.nearClip,
                                          std::max(reach, view.nearClip + 0.01f)) *
                    ViewMath::ViewMatrix(view.position, view.rotation);
    Matrix4 inv = glm::inverse(slice);
    std::array<Vector3, 8> corners;
    Vector3 center(0);
    for (int i = 0; i < 8; ++i) {
        Vector4 c = inv * Vector4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
        corners[static_cast<size_t>(i)] = Vector3(c) / c.w;
        center += corners[static_cast<size_t>(i)];
    }
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners)
        radius = std::max(radius, Vec::Distance(c, center));
    radius = std::ceil(radius);
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    Matrix4 lightRot = ViewMath::ViewMatrix(Vec::Zero, Quat::LookRotation(light.direction));
    Vector3 lc = Vector3(lightRot * Vector4(center, 1.0f));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    Matrix4 lightView =
        glm::translate(Matrix4(1.0f), -Vector3(lc.x, lc.y, lc.z - radius - SHADOW_CASTER_REACH)) *
        lightRot;
    texelWorld = texel;
    return ViewMath::Orthographic(radius, radius, 0.0f, 2.0f * radius + SHADOW_CASTER_REACH) *
           lightView;
}

// Fits the light's box around the casters themselves (their shadows fall within the same
// square across the light, further along it): the map's texels are spent on the racers and
// hazards rather than on the whole view. The box grows in steps and its centre moves in
// whole texels, so shadow edges keep still while the casters keep within it.
Matrix4 FitShadowToCasters(const RenderLight& light, const std::vector<const RenderItem*>& list,
                           int mapSize, float& texelWorld, std::vector<Matrix4>* volumes) {
    const Matrix4 lightRot = ViewMath::ViewMatrix(Vec::Zero, Quat::LookRotation(light.direction));
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const RenderItem* item : list) {
        Vector3 c;
        float r;
        WorldSphere(*item, c, r);
        const Vector3 l = Vector3(lightRot * Vector4(c, 1.0f));
        lo = glm::min(lo, l - Vector3(r));
        hi = glm::max(hi, l + Vector3(r));
    }
    const float half =
        std::ceil((std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + 1.0f) / SHADOW_BOX_STEP) *
        SHADOW_BOX_STEP;
    const float texel = 2.0f * half / static_cast<float>(mapSize);
    const float cx = std::floor((lo.x + hi.x) * 0.5f / texel) * texel;
    const float cy = std::floor((lo.y + hi.y) * 0.5f / texel) * texel;
    const float nearZ = lo.z - 1.0f;
    const Matrix4 lightView = glm::translate(Matrix4(1.0f), -Vector3(cx, cy, nearZ)) * lightRot;
    texelWorld = texel;
    if (volumes)
        ShadowVolumes(lightRot, list, *volumes);
    return ViewMath::Orthographic(half, half, 0.0f, hi.z - nearZ + SHADOW_CASTER_REACH) * lightView;
}

// The boxes to lay the shadow mask in: the casters' patches of a grid across the light, each
// reaching from its highest caster down past its lowest by the reach of a shadow on the
// ground below.
void ShadowVolumes(const Matrix4& lightRot, const std::vector<const RenderItem*>& list,
                   std::vector<Matrix4>& volumes) {
    std::unordered_map<uint64_t, std::pair<float, float>> cells;  // key → z range
    for (const RenderItem* item : list) {
        Vector3 c;
        float r;
        WorldSphere(*item, c, r);
        const Vector3 l = Vector3(lightRot * Vector4(c, 1.0f));
        const int x0 = static_cast<int>(std::floor((l.x - r) / SHADOW_CELL));
        const int x1 = static_cast<int>(std::floor((l.x + r) / SHADOW_CELL));
        const int y0 = static_cast<int>(std::floor((l.y - r) / SHADOW_CELL));
        const int y1 = static_cast<int>(std::floor((l.y + r) / SHADOW_CELL));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
                                     static_cast<uint32_t>(y);
                auto [it, added] = cells.try_emplace(key, l.z - r, l.z + r);
                it->second.first = std::min(it->second.first, l.z - r);
                it->second.second = std::max(it->second.second, l.z + r);
            }
        }
    }
    volumes.clear();
    const Matrix4 toWorld = glm::inverse(lightRot);
    for (const auto& [key, z] : cells) {
        const auto x = static_cast<float>(static_cast<int32_t>(key >> 32));
        const auto y = static_cast<float>(static_cast<int32_t>(key & 0xFFFFFFFFu));
        const float z0 = z.first - 1.0f, z1 = z.second + SHADOW_FALL;
        const Vector3 center((x + 0.5f) * SHADOW_CELL, (y + 0.5f) * SHADOW_CELL, 0.5f * (z0 + z1));
        const Vector3 size(SHADOW_CELL, SHADOW_CELL, z1 - z0);
        volumes.push_back(toWorld * glm::translate(Matrix4(1.0f), center) *
                          glm::scale(Matrix4(1.0f), size));
    }
}

// The pixels the shadow boxes cover, within the camera's (false: none); the whole view when
// a box reaches behind the camera.
bool ShadowScreenRect(const Matrix4& viewProj, const std::vector<Matrix4>& volumes, int px, int py,
                      int pw, int ph, int& rx, int& ry, int& rw, int& rh) {
    float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
    for (const Matrix4& v : volumes) {
        const Matrix4 m = viewProj * v;
        for (int i = 0; i < 8; ++i) {
            const Vector4 c = m * Vector4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                          (i & 4) ? 0.5f : -0.5f, 1.0f);
            if (c.w <= 1e-3f) {
                rx = px, ry = py, rw = pw, rh = ph;
                return true;
            }
            x0 = std::min(x0, c.x / c.w);
            x1 = std::max(x1, c.x / c.w);
            y0 = std::min(y0, c.y / c.w);
            y1 = std::max(y1, c.y / c.w);
        }
    }
    x0 = std::max(x0, -1.0f), y0 = std::max(y0, -1.0f);
    x1 = std::min(x1, 1.0f), y1 = std::min(y1, 1.0f);
    if (x1 <= x0 || y1 <= y0)
        return false;
    rx = px + static_cast<int>(std::floor((x0 * 0.5f + 0.5f) * static_cast<float>(pw)));
    ry = py + static_cast<int>(std::floor((y0 * 0.5f + 0.5f) * static_cast<float>(ph)));
    rw = std::min(px + pw,
                  px + static_cast<int>(std::ceil((x1 * 0.5f + 0.5f) * static_cast<float>(pw)))) -
         rx;
    rh = std::min(py + ph,
                  py + static_cast<int>(std::ceil((y1 * 0.5f + 0.5f) * static_cast<float>(ph)))) -
         ry;
    return rw > 0 && rh > 0;
}

}  // namespace engine::gl
