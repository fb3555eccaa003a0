/*
 * Keeps a list of enabled renderers and turns each into a RenderItem. Collect joins the mesh of
 * the MeshFilter on the same object with this component's material, transform and flags. A
 * material stays shared until GetMaterial clones it, which m_ownsMaterial remembers.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
detail::LiveList<MeshRenderer>& Renderers() {
    static detail::LiveList<MeshRenderer> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    ENGINE_FIELD(t, m_material)
        .Field("m_castShadows", &MeshRenderer::m_castShadows)
        .Field("m_receiveShadows", &MeshRenderer::m_receiveShadows);
}

void MeshRenderer::OnEnable() {
    Renderers().Add(this);
}
void MeshRenderer::OnDisable() {
    Renderers().Remove(this);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // The new material may be shared, so the next GetMaterial must clone it again.
    m_ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!m_ownsMaterial) {
        m_material = m_material ? m_material->Clone() : Material::Default()->Clone();
        m_ownsMaterial = true;
    }
    return *m_material;
}

std::vector<MeshRenderer*> MeshRenderer::All() {
    return Renderers().Items();
}

void MeshRenderer::NoteMotion() const {
    if (m_moved)
        return;
    const uint64_t stamp = GetTransform()->ChangeStamp();
    // Zero means no stamp is recorded yet; the first look sets the reference and never counts as
    // motion.
    if (m_firstStamp == 0)
        m_firstStamp = stamp;
    m_moved = stamp != m_firstStamp;
}

void MeshRenderer::Collect(std::vector<RenderItem>& out) const {
    const MeshFilter* filter = GetGameObject()->GetComponent<MeshFilter>();
    // Returning here also skips NoteMotion, so an object without a mesh records no stamp through
    // Collect.
    if (!filter || !filter->GetMesh())
        return;
    RenderItem item;
    item.mesh = filter->GetMesh();
    item.material = m_material;
    item.model = GetTransform()->LocalToWorldMatrix();
    item.layer = GetGameObject()->Layer();
    item.castShadows = m_castShadows;
    item.receiveShadows = m_receiveShadows;
    NoteMotion();
    item.movable = m_moved;
    out.push_back(std::move(item));
}

}  // namespace engine
