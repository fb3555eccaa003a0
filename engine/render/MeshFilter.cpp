#include "engine/render/MeshFilter.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("m_mesh", &MeshFilter::m_mesh);
}

}  // namespace engine
