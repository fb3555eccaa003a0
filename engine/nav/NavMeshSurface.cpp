/*
 * Turns the layer names stored in the scene into bit masks. Names are looked up again at each
 * call, so edits to the lists show in the next mask, and an unknown name warns each time.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Layers.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface);

namespace {
uint32_t MaskOf(const std::vector<std::string>& names, const std::string& context) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("navigation layer '" + name + "' is not a layer; ignored", context);
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. A repeated name changes nothing, and an empty list leaves
        // the mask 0.
        mask |= 1u << layer;
    }
    return mask;
}
}  // namespace

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    ENGINE_FIELD(t, m_walkableLayers);
    ENGINE_FIELD(t, m_obstacleLayers);
    ENGINE_FIELD(t, m_settings);
}

uint32_t NavMeshSurface::WalkableMask() const {
    return MaskOf(m_walkableLayers, Name());
}
uint32_t NavMeshSurface::ObstacleMask() const {
    return MaskOf(m_obstacleLayers, Name());
}

}  // namespace engine
