#pragma once
// Draws the mesh of its object's MeshFilter with a material, lit by the scene's light.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class MeshFilter;

/// A mesh renderer. Materials are shared: changing GetSharedMaterial() changes every renderer
/// that uses it; GetMaterial() first gives this renderer a copy of its own.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> m_material;  ///< null draws the default material
    bool m_castShadows = true;             ///< draws into the shadow map
    bool m_receiveShadows = true;          ///< shows the shadows of others

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<MeshRenderer>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();

    /// The material as assigned (shared with other renderers).
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    /// Assigns a (shared) material.
    void SetMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: the first call replaces the shared one by a copy.
    Material& GetMaterial();

    /// Every enabled mesh renderer on an active object.
    static std::vector<MeshRenderer*> All();
    /// Looks whether the object has moved since it was first looked at (the render system does
    /// every frame it draws or may draw; RenderItem::movable).
    void NoteMotion() const;
    /// Appends what this renderer draws this frame (nothing without a mesh).
    void Collect(std::vector<RenderItem>& out) const;

private:
    bool m_ownsMaterial = false;
    // The placement when first drawn, and whether it has changed since: what never moved is
    // the course, not a racer or a hazard.
    mutable uint64_t m_firstStamp = 0;
    mutable bool m_moved = false;
};

}  // namespace engine
