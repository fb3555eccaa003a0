#pragma once
// Which mesh an object shows; a MeshRenderer on the same object draws it.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Holds the mesh of its object. In data: "m_mesh": "Cube" (a primitive) or a mesh file path.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> m_mesh;  ///< the shape drawn (null: nothing)

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<MeshFilter>& t);

    /// The mesh (may be null: nothing is drawn).
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    /// Replaces the mesh.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }
};

}  // namespace engine
