#pragma once
// Keeps the navigation mesh in step with the loaded levels: when a scene is loaded the mesh is
// baked at once from the colliders of every loaded scene on the walkable layers ("Ground" unless
// a NavMeshSurface in the level names others) and from any code-given sources;
// when one is unloaded the rebake waits until the mesh is next asked for or the frame ends, so
// a level change that unloads several scenes bakes once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

/// The engine's navigation subsystem.
class NavigationSystem : public EngineSystem {
public:
    /// The registered navigation system.
    static NavigationSystem& Get();

    NavigationSystem();

    /// Settings used when no loaded scene has a NavMeshSurface.
    const NavMeshBuildSettings& DefaultSettings() const { return m_defaultSettings; }
    void SetDefaultSettings(const NavMeshBuildSettings& settings) { m_defaultSettings = settings; }
    /// Layers walked on when no NavMeshSurface says otherwise ("Ground" by default).
    uint32_t DefaultWalkableMask() const { return m_defaultWalkableMask; }
    void SetDefaultWalkableMask(uint32_t mask) { m_defaultWalkableMask = mask; }
    /// Layers that only block agents when no NavMeshSurface says otherwise (none by default).
    uint32_t DefaultObstacleMask() const { return m_defaultObstacleMask; }
    void SetDefaultObstacleMask(uint32_t mask) { m_defaultObstacleMask = mask; }

    /// Adds triangles from code to every bake (test beds, generated ground).
    void AddSource(std::shared_ptr<NavMeshSource> source);
    /// Removes a source added with AddSource.
    void RemoveSource(const std::shared_ptr<NavMeshSource>& source);

    /// Bakes the mesh now from everything loaded and makes it the one NavMesh queries use.
    void Rebake();
    /// Asks for a rebake before the next query, or at the end of the frame at the latest.
    void RequestRebake();
    /// Number of bakes run since the last reset (statistics, tests).
    int BakeCount() const { return m_bakeCount; }
    /// The triangles of the last bake.
    const NavMeshGeometry& LastGeometry() const { return m_lastGeometry; }

    /// When on, DebugLines() holds the mesh outlines, refreshed every frame.
    static inline bool s_debugDraw = false;
    /// Mesh outlines for the renderer's debug pass (empty unless s_debugDraw is on).
    const std::vector<NavDebugLine>& DebugLines() const { return m_debugLines; }
    /// Where the outlines go at the end of every frame (null: nowhere); kept through Reset.
    void SetDebugLineSink(DebugLineSink* sink) { m_debugSink = sink; }

    /// Bakes at once, so the new level's first updates can ask for paths.
    void OnSceneLoaded(Scene& scene) override;
    /// Asks for a rebake without the unloading scene (run before the next query).
    void OnSceneUnloading(Scene& scene) override;
    /// Runs a pending rebake and refreshes the debug lines.
    void AfterLateUpdate(float frameSeconds) override;
    /// Drops the mesh, the sources and any pending bake; settings go back to their defaults.
    void Reset() override;

private:
    void CollectGeometry(NavMeshGeometry& out, NavMeshBuildSettings& settings,
                         std::string& context);

    NavMeshBuildSettings m_defaultSettings;
    uint32_t m_defaultWalkableMask = 0;
    uint32_t m_defaultObstacleMask = 0;
    std::vector<std::shared_ptr<NavMeshSource>> m_sources;
    NavMeshGeometry m_lastGeometry;
    std::vector<NavDebugLine> m_debugLines;
    DebugLineSink* m_debugSink = nullptr;
    int m_bakeCount = 0;
};

}  // namespace engine
