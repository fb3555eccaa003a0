/*
 * Sorts a frame's meshes into batches for one camera. GatherView culls the items and groups opaque
 * ones through Add, while each transparent one becomes a batch of its own. Flatten then copies the
 * instances into the shared list and sets the range each batch draws, so it runs after gathering
 * and before drawing. Until then the batches point into the frame's items, which must stay in
 * place.
 */
#include "engine/render/detail/DrawBatches.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::gl {

const Material& MaterialOf(const RenderItem& item) {
    return item.material ? *item.material : *Material::Default();
}

const Mesh* MeshFor(const RenderItem& item, bool coarse) {
    if (coarse) {
        if (std::shared_ptr<const Mesh> proxy = Mesh::ShadowProxy(*item.mesh))
            return proxy.get();  // kept alive by the proxy cache
    }
    return item.mesh.get();
}

void DrawBatches::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    casters.clear();
    m_batchIndex.clear();
}

void DrawBatches::Add(std::vector<Batch>& batches, const RenderItem& item, float distance,
                      bool byMaterial, bool coarse) {
    const Material* m = byMaterial ? &MaterialOf(item) : nullptr;
    const Mesh* mesh = MeshFor(item, coarse || !byMaterial);
    // The key is the mesh's id hashed with the material's address. Casters hash a null address and
    // so group by mesh alone; two equal materials at different addresses stay apart.
    uint64_t key = mesh->Id();
    HashBytes(key, &m, sizeof(m));
    // The index holds positions in one list, so ForgetGrouping has to empty it before another list
    // is filled or a sorted one is added to.
    auto [it, added] = m_batchIndex.try_emplace(key, batches.size());
    if (added) {
        Batch b;
        b.mesh = mesh;
        b.material = m;
        b.nearest = distance;
        batches.push_back(std::move(b));
    }
    Batch& b = batches[it->second];
    b.nearest = std::min(b.nearest, distance);
    b.items.emplace_back(distance, &item);
}

void DrawBatches::Flatten(std::vector<Batch>& batches) {
    for (Batch& b : batches) {
        std::sort(b.items.begin(), b.items.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        // Batches lie end to end in the shared list: after a first batch of 3 instances, the
        // second starts at 3.
        b.first = instances.size();
        b.count = b.items.size();
        for (const auto& [d, item] : b.items)
            instances.push_back(
                {item->model, Vector4(item->receiveShadows ? 1.0f : 0.0f, 0, 0, 0)});
        b.items.clear();
    }
}

bool DrawBatches::GatherView(const RenderFrame& frame, const RenderView& view,
                             const Frustum& frustum, const Vector3& cameraPos, float pixelsPerUnit,
                             float coarseMeshPixels) {
    const float shadowReach = frame.environment.shadowDistance;
    bool receiverInReach = false;
    for (const RenderItem& item : frame.items) {
        if (!item.mesh || item.mesh->Indices().empty())
            continue;
        if ((view.cullingMask & (1u << (item.layer & 31))) == 0)
            continue;
        Vector3 c;
        float r;
        WorldSphere(item, c, r);
        if (!frustum.SphereVisible(c, r))
            continue;
        const float d = Vec::SqrMagnitude(c - cameraPos);
        const Material& m = MaterialOf(item);
        // The radius in pixels is r × pixelsPerUnit / distance; multiplying by the distance
        // instead avoids a division by zero at the camera. With 1000 pixels per unit, a radius of
        // 0.5 at distance 50 is 10 pixels.
        const bool coarse =
            coarseMeshPixels > 0.0f && r * pixelsPerUnit <= coarseMeshPixels * std::sqrt(d);
        // Shadows fade out at the shadow distance: only a surface nearer than that shows one.
        if (!receiverInReach && item.receiveShadows && !m.m_unlit &&
            DistanceToWorldBox(item, cameraPos) < shadowReach)
            receiverInReach = true;
        if (m.m_transparent) {
            Batch b;
            b.mesh = MeshFor(item, coarse);
            b.material = &m;
            b.nearest = d;
            b.items.emplace_back(d, &item);
            transparent.push_back(std::move(b));
        } else {
            Add(opaque, item, d, true, coarse);
        }
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    // Stable, so transparent meshes at equal distances keep the frame's order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest > b.nearest; });
    return receiverInReach;
}

}  // namespace engine::gl
