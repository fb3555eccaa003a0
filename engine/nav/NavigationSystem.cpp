/*
 * Gathers triangles from the loaded scenes and the added sources, has them baked, and installs the
 * result as the active mesh in NavMesh, which also holds the one pending bake. A scene load bakes
 * immediately, while an unload only queues a bake that a later query or AfterLateUpdate runs. Both
 * routes end in Rebake, which drops the queued request first, so unloading two scenes and then
 * loading one costs a single bake if no query comes between.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/DebugLines.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/SceneColliderSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(NavigationSystem, 300);

namespace {

// Every loaded scene in load order; a scene being unloaded no longer counts.
std::vector<Scene*> LoadedScenes() {
    std::vector<Scene*> scenes;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene && scene->IsLoaded())
            scenes.push_back(scene);
    }
    return scenes;
}

// The first NavMeshSurface of the loaded scenes, or nullptr.
NavMeshSurface* FindSurface(const std::vector<Scene*>& scenes) {
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->RootObjects()) {
            if (auto* surface = root->GetComponentInChildren<NavMeshSurface>(false))
                return surface;
        }
    }
    return nullptr;
}

}  // namespace

NavigationSystem& NavigationSystem::Get() {
    NavigationSystem* system = EngineSystems::Get<NavigationSystem>();
    assert(system && "the navigation system is registered with the engine");
    return *system;
}

NavigationSystem::NavigationSystem() {
    // Inside a constructor this virtual call runs this class's own Reset, even for a derived
    // object.
    Reset();
}

void NavigationSystem::AddSource(std::shared_ptr<NavMeshSource> source) {
    assert(source && "a navigation source must not be null");
    m_sources.push_back(std::move(source));
}

void NavigationSystem::RemoveSource(const std::shared_ptr<NavMeshSource>& source) {
    // Drops every entry equal to the pointer, so a source added twice goes at once; an unknown one
    // changes nothing. The active mesh keeps its triangles until the next bake.
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void NavigationSystem::CollectGeometry(NavMeshGeometry& out, NavMeshBuildSettings& settings,
                                       std::string& context) {
    std::vector<Scene*> scenes = LoadedScenes();
    settings = m_defaultSettings;
    uint32_t walkable = m_defaultWalkableMask;
    uint32_t obstacles = m_defaultObstacleMask;
    // The surface replaces all three defaults together; nothing is merged, so its empty obstacle
    // list means no obstacle layers.
    if (NavMeshSurface* surface = FindSurface(scenes)) {
        settings = surface->m_settings;
        walkable = surface->WalkableMask();
        obstacles = surface->ObstacleMask();
    }
    SceneColliderSource(walkable, obstacles).CollectGeometry(out);
    for (Scene* scene : scenes) {
        if (scene->IsPersistent())
            continue;
        // Scenes "A" and "B" give "A, B"; persistent scenes are left out of this label only.
        context += (context.empty() ? "" : ", ") + scene->Name();
    }
    for (const auto& source : m_sources)
        source->CollectGeometry(out);
}

void NavigationSystem::Rebake() {
    NavMesh::SetPendingBake(nullptr);
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    std::string context;
    CollectGeometry(geometry, settings, context);
    // Counts attempts, including those that find no triangles or fail to bake.
    ++m_bakeCount;
    if (geometry.TriangleCount() == 0) {
        // Nothing walkable is loaded (a menu scene, or between levels): no mesh, quietly.
        NavMesh::SetActive(nullptr);
    } else {
        // A failed bake returns nullptr, so the previous mesh is dropped rather than kept for a
        // level that has changed.
        NavMesh::SetActive(NavMeshData::Bake(geometry, settings, context));
    }
    m_lastGeometry = std::move(geometry);
}

void NavigationSystem::RequestRebake() {
    NavMesh::SetPendingBake([this] { Rebake(); });
}

void NavigationSystem::OnSceneLoaded(Scene& /*scene*/) {
    Rebake();
}

void NavigationSystem::OnSceneUnloading(Scene& /*scene*/) {
    RequestRebake();
}

void NavigationSystem::AfterLateUpdate(float /*frameSeconds*/) {
    // Must precede the drawing below, so the outlines show the new mesh.
    NavMesh::FlushPendingBake();
    m_debugLines.clear();
    if (s_debugDraw)
        NavMesh::AppendDebugLines(m_debugLines);
    // Sent even when empty, so the sink learns that drawing was switched off.
    if (m_debugSink)
        m_debugSink->Set(this, m_debugLines);
}

void NavigationSystem::Reset() {
    NavMesh::SetPendingBake(nullptr);
    NavMesh::SetActive(nullptr);
    m_sources.clear();
    m_lastGeometry.Clear();
    m_debugLines.clear();
    m_bakeCount = 0;
    m_defaultSettings = NavMeshBuildSettings{};
    m_defaultWalkableMask = LayerMask::GetMask({"Ground"});
    m_defaultObstacleMask = 0;
}

}  // namespace engine
