/*
 * Drives the navigation system through real scene loads and unloads and checks when it bakes, with
 * which settings and from which ground. The fixture writes four small scenes and prepares one
 * extra geometry source, which a test adds when a scene brings no floor of its own. Bakes are
 * counted relative to an earlier reading where several loads happen, so that one change can be
 * shown to cost exactly one bake. Queries go through the static NavMesh functions, as they would
 * in a game.
 */
#include "AssetFolderTest.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/TriangleNavMeshSource.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

NavMeshGeometry SquareFloorWithBox() {
    NavMeshGeometry g;
    // The same floor and box as the Level scene describes with colliders, given here as plain
    // triangles.
    g.AddQuad({0, 0, -50}, {0, 0, 50}, {100, 0, 50}, {100, 0, -50});
    g.AddBox(glm::translate(Matrix4(1.0f), Vector3(50, 15, 0)), Vector3(10, 15, 10));
    return g;
}

// Scenes written to a scratch assets folder and loaded through the scene manager, so the
// navigation system sees real load and unload events.
class NavigationSystemTest : public AssetFolderTest {
protected:
    void SetUp() override {
        // The base class goes first, before any scene file is written.
        AssetFolderTest::SetUp();
        // The floor collider is 1 thick and centred at y -0.5, so its top is at y 0 and it covers
        // x 0 to 100. The crate stands on it over x 40 to 60. The surface settings differ from the
        // defaults so that a test can tell whether they were used.
        Write("scenes/Level.json", R"({"objects": [
            {"name": "Navigation", "components": [{"type": "NavMeshSurface",
                "m_settings": {"agentRadius": 8, "agentMaxSlope": 30}}]},
            {"name": "Floor", "layer": "Ground", "position": [50, -0.5, 0],
             "components": [{"type": "BoxCollider", "m_size": [100, 1, 100]}]},
            {"name": "Crate", "layer": "Ground", "position": [50, 15, 0],
             "components": [{"type": "BoxCollider", "m_size": [20, 30, 20]}]}]})");
        Write("scenes/BadLevel.json", R"({"objects": [{"name": "Navigation", "components": [
            {"type": "NavMeshSurface", "m_settings": {"cellSize": 0}}]}]})");
        // This scene has neither a surface nor colliders, so a mesh can come only from a source
        // added by the test.
        Write("scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
        // This floor covers x 100 to 200 at the same height and touches the Level floor at x 100,
        // so the two join into one mesh when both scenes are loaded.
        Write("scenes/Scenario.json", R"({"objects": [
            {"name": "Extension", "layer": "Ground", "position": [150, -0.5, 0],
             "components": [{"type": "BoxCollider", "m_size": [100, 1, 100]}]}]})");
        SceneManager::SetBuildList({{"Level", "scenes/Level.json"},
                                    {"BadLevel", "scenes/BadLevel.json"},
                                    {"Menu", "scenes/Menu.json"},
                                    {"Scenario", "scenes/Scenario.json"}});
        // The source is only created here. A test has to add it before it contributes, and needs
        // the same pointer again to remove it.
        m_floor = std::make_shared<TriangleNavMeshSource>(SquareFloorWithBox());
    }
    std::shared_ptr<TriangleNavMeshSource> m_floor;
};

}  // namespace

TEST_F(NavigationSystemTest, LoadingASceneBakesItsGroundWithItsSurfaceSettings) {
    NavigationSystem& nav = NavigationSystem::Get();
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path))
        << "nothing is baked before a scene loads";

    SceneManager::LoadSceneNow("Level");
    EXPECT_EQ(nav.BakeCount(), 1);
    ASSERT_TRUE(NavMesh::Active());
    EXPECT_EQ(NavMesh::Active()->Settings().agentRadius, 8.0f);
    EXPECT_EQ(NavMesh::Active()->Settings().agentMaxSlope, 30.0f);
    ASSERT_TRUE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GE(path.corners.size(), 3u);
    for (const Vector3& c : path.corners) {
        // The crate spans x 40 to 60, and the band is 5 wider on both sides to take in the corners
        // where the path turns.
        if (c.x > 35 && c.x < 65) {
            // The crate's side is at 10 and the agent's radius is 8, so corners belong at 18. The
            // 1.6 is tolerance, which makes the limit 16.4.
            EXPECT_GE(std::fabs(c.z), 10 + 8 - 1.6f) << "radius 8 clearance";
        }
    }

    // A scene without a surface bakes with the system's defaults.
    nav.AddSource(m_floor);
    SceneManager::LoadSceneNow("Menu");
    // The radius of 8 from the Level scene must not carry over into the next scene's bake.
    EXPECT_EQ(NavMesh::Active()->Settings().agentRadius, NavMeshBuildSettings{}.agentRadius);
}

TEST_F(NavigationSystemTest, BadSurfaceSettingsAreReportedWithTheScene) {
    // With a floor available, the zero cell size is the one reason left for the bake to fail.
    NavigationSystem::Get().AddSource(m_floor);
    LogCapture log;
    SceneManager::LoadSceneNow("BadLevel");
    EXPECT_FALSE(NavMesh::Active());
    ASSERT_TRUE(log.Contains("'cellSize' is 0", LogLevel::Error));
    // The error has to be the first thing logged and to carry the scene's name as its context.
    EXPECT_EQ(log.Entries()[0].context, "BadLevel");
}

TEST_F(NavigationSystemTest, AddingAndRemovingAScenarioRebakes) {
    NavigationSystem& nav = NavigationSystem::Get();
    SceneManager::LoadSceneNow("Level");
    // Later counts are compared with this one, so the bake for the Level scene itself does not
    // matter.
    int bakes = nav.BakeCount();
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({10, 0, 0}, {190, 0, 0}, NavMesh::AllAreas, path))
        << "the far end lies on the scenario's floor";

    SceneManager::LoadScene("Scenario", LoadSceneMode::Additive);
    // One frame is enough for both the requested load and its rebake.
    Frames(1);
    EXPECT_EQ(nav.BakeCount(), bakes + 1);
    // This path crosses the seam at x 100, so it needs both floors in a single mesh.
    ASSERT_TRUE(NavMesh::CalculatePath({10, 0, 0}, {190, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    SceneManager::UnloadSceneAsync("Scenario");
    Frames(1);
    EXPECT_EQ(nav.BakeCount(), bakes + 2) << "an unload rebakes by the end of the frame";
    EXPECT_FALSE(NavMesh::CalculatePath({10, 0, 0}, {190, 0, 0}, NavMesh::AllAreas, path));
    // The unload takes away the scenario's floor but leaves the Level scene's ground in the new
    // mesh.
    EXPECT_TRUE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
}

TEST_F(NavigationSystemTest, ALevelChangeBakesOnceAndQueriesNeverSeeAStaleMesh) {
    NavigationSystem& nav = NavigationSystem::Get();
    SceneManager::LoadSceneNow("Level");
    SceneManager::LoadSceneNow("Scenario", LoadSceneMode::Additive);
    int bakes = nav.BakeCount();

    // A single-mode load unloads both scenes, then loads the new one: one bake.
    SceneManager::LoadSceneNow("Menu");
    // Two unloads and one load each change the ground, yet together they may cost one bake only.
    EXPECT_EQ(nav.BakeCount(), bakes + 1);

    EXPECT_FALSE(NavMesh::Active()) << "the menu has no ground";

    // A requested rebake runs before the next query even within the frame.
    nav.AddSource(m_floor);
    SceneManager::LoadSceneNow("Scenario", LoadSceneMode::Additive);
    bakes = nav.BakeCount();
    nav.RemoveSource(m_floor);
    nav.RequestRebake();
    NavMeshPath path;
    // No frame passes between the request and this query, so the query itself has to trigger the
    // pending bake. Answering from the old mesh would return true.
    EXPECT_FALSE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path))
        << "the source's floor is gone; only the scenario's remains";
    EXPECT_EQ(nav.BakeCount(), bakes + 1);
    EXPECT_TRUE(NavMesh::CalculatePath({110, 0, 0}, {190, 0, 0}, NavMesh::AllAreas, path));
}

TEST_F(NavigationSystemTest, DebugDrawingFollowsItsFlag) {
    NavigationSystem& nav = NavigationSystem::Get();
    SceneManager::LoadSceneNow("Level");
    Frames(1);
    EXPECT_TRUE(nav.DebugLines().empty());
    // The flag is static and therefore shared with other tests, which is why it is switched off
    // again below. Each change is followed by a frame before the lines are checked.
    NavigationSystem::s_debugDraw = true;
    Frames(1);
    EXPECT_FALSE(nav.DebugLines().empty());
    NavigationSystem::s_debugDraw = false;
    Frames(1);
    EXPECT_TRUE(nav.DebugLines().empty());
}
