/*
 * Registers the component and exposes its mesh as a reflected field.
 */
#include "engine/render/MeshFilter.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    ENGINE_FIELD(t, m_mesh);
}

}  // namespace engine
