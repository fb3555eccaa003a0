#pragma once
// A camera's meshes gathered into instanced batches. Meshes sharing a mesh and a material are
// drawn as one instanced draw; opaque batches go near to far (the depth test then spares the
// shading of hidden pixels), transparent meshes one by one far to near (so they blend over
// what is behind them), and the shadow map's casters are grouped by mesh alone (it ignores
// materials). Every batch's instances end up in one list, uploaded once per camera.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/detail/Culling.h"

namespace engine::gl {

/// One instance as the vertex shaders read it.
struct InstanceData {
    Matrix4 model{1.0f};
    Vector4 flags{0};  // x: receives shadows
};
static_assert(sizeof(InstanceData) == 80, "instance data is five vec4 attributes");

/// Meshes drawn together: one mesh under one material (the shadow pass ignores the material).
struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    float nearest = 0.0f;  // squared distance of the nearest instance to the camera
    size_t first = 0;      // in the camera's instance buffer
    size_t count = 0;
    std::vector<std::pair<float, const RenderItem*>> items;  // while gathering
};

/// FNV-1a over raw bytes, folded into h (batch keys, and the shadow map's inputs).
inline void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

/// item's material, or the default one when it has none.
const Material& MaterialOf(const RenderItem& item);

/// The mesh to draw for item: its coarse stand-in when asked (and it has one).
const Mesh* MeshFor(const RenderItem& item, bool coarse);

/// What a camera draws, batched; the lists are reused from camera to camera.
struct DrawBatches {
    std::vector<InstanceData> instances;
    std::vector<Batch> opaque, transparent, casters;

    /// Empties every list for the next camera.
    void Clear();
    /// Starts a new grouping: items added after it never join a batch made before it.
    void ForgetGrouping() { m_batchIndex.clear(); }
    /// Puts item into the batch of its mesh (and material, unless byMaterial is false: the
    /// shadow map's casters, which draw with their meshes' shadow stand-ins); coarse draws it
    /// with its coarse stand-in. distance is the squared distance to the camera.
    void Add(std::vector<Batch>& batches, const RenderItem& item, float distance, bool byMaterial,
             bool coarse = false);
    /// Orders each batch's instances near to far and writes them to the instance list.
    void Flatten(std::vector<Batch>& batches);
    /// Gathers the frame's meshes the view sees (by layer and frustum) into opaque and
    /// transparent batches, sorted for drawing. Meshes under coarseMeshPixels on the screen
    /// (0: none) are drawn coarse; pixelsPerUnit is pixels per world unit one unit away. True
    /// when a visible surface nearer than the shadow distance receives shadows.
    bool GatherView(const RenderFrame& frame, const RenderView& view, const Frustum& frustum,
                    const Vector3& cameraPos, float pixelsPerUnit, float coarseMeshPixels);

private:
    std::unordered_map<uint64_t, size_t> m_batchIndex;  // batch key → index in its list
};

}  // namespace engine::gl
