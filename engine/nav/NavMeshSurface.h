#pragma once
// The level's navigation settings as scene data: which layers are walked on, which only block,
// and the agent the mesh is baked for. One per level scene; without one the navigation
// system's own settings apply.
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Bake settings of the scene it sits in. Read at every bake; changing it takes effect at the
/// next bake (the next scene load or unload, or NavigationSystem::Rebake).
class NavMeshSurface : public Component {
public:
    static void Reflect(TypeBuilder<NavMeshSurface>& t);

    /// Names of the layers whose colliders are walked on.
    std::vector<std::string> m_walkableLayers{"Ground"};
    /// Names of the layers whose colliders block agents without being walked on.
    std::vector<std::string> m_obstacleLayers;
    /// Agent and voxel settings.
    NavMeshBuildSettings m_settings;

    /// The walkable layers as a mask (unknown names are ignored).
    uint32_t WalkableMask() const;
    /// The obstacle layers as a mask (unknown names are ignored).
    uint32_t ObstacleMask() const;
};

}  // namespace engine
