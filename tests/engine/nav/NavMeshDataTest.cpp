/*
 * Bakes small hand-built geometry into navigation meshes and checks the paths, failures, log
 * messages and debug lines that come out. The usual course is to fill a NavMeshGeometry, hand it
 * to NavMeshData::Bake with settings, stop the test if a needed mesh is null, and then query the
 * mesh. Path results arrive in a NavMeshPath whose status and corners have to agree with the
 * returned bool. The last test goes through the static NavMesh functions instead, whose active
 * mesh outlives a single test and so is cleared by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

using namespace engine;

namespace {

// A 100 x 100 floor at height 0 spanning x 0..100 and z -50..50.
NavMeshGeometry Floor(float x0 = 0, float x1 = 100, uint8_t area = NavMeshGeometry::WALKABLE) {
    NavMeshGeometry g;
    // The corners run so that the face normal points up: the edges (0, 0, 100) and (x1 - x0, 0,
    // 100) have a cross product along +y.
    g.AddQuad({x0, 0, -50}, {x0, 0, 50}, {x1, 0, 50}, {x1, 0, -50}, area);
    return g;
}

// The floor with a 20 x 30 x 20 box standing in its middle (x 40..60, z -10..10).
NavMeshGeometry FloorWithBox() {
    NavMeshGeometry g = Floor();
    // The vector holds half extents, so a centre at y 15 with a half height of 15 puts the
    // underside exactly on the floor and the top at y 30.
    g.AddBox(glm::translate(Matrix4(1.0f), Vector3(50, 15, 0)), Vector3(10, 15, 10));
    return g;
}

// The footprint is the box shrunk by 0.5 on each side, so a point that merely grazes a face does
// not count as inside. Height is ignored.
bool InsideBoxFootprint(const Vector3& p) {
    return p.x > 40.5f && p.x < 59.5f && p.z > -9.5f && p.z < 9.5f;
}

}  // namespace

TEST(NavMeshData, PathAcrossFloorWithBoxGoesAroundIt) {
    // Start and end both lie on z 0, in line with the box's centre, so the direct way is blocked
    // and the path has to bend.
    auto mesh = NavMeshData::Bake(FloorWithBox(), NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the box";

    // First corner is the start on the mesh, last the end.
    EXPECT_NEAR(path.corners.front().x, 10, 0.01f);
    EXPECT_NEAR(path.corners.front().z, 0, 0.01f);
    // Height gets a looser bound than x and z, because the baked surface may lie a little off the
    // source triangles.
    EXPECT_NEAR(path.corners.front().y, 0, 0.6f);
    EXPECT_NEAR(path.corners.back().x, 90, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 0, 0.01f);

    // No segment cuts through the box, and every corner keeps about the agent radius from it.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // Samples include both ends of the segment. A 40 unit segment is tested every 0.8 units,
        // far finer than the 19 unit wide footprint.
        for (int s = 0; s <= 50; ++s) {
            Vector3 p = Vec::Lerp(path.corners[i - 1], path.corners[i], s / 50.0f);
            ASSERT_FALSE(InsideBoxFootprint(p))
                << "segment " << i << " crosses the box at x " << p.x << " z " << p.z;
        }
    }
    // The box top is at y 30, so a route that climbed over the box would fail here.
    for (const Vector3& c : path.corners)
        EXPECT_LT(c.y, 1.0f) << "corners stay on the floor";
    // The direct distance is 80. Passing right at the box corners (40, 10) and (60, 10) would take
    // about 31.6 + 20 + 31.6 = 83.2, and the upper bound leaves room for the agent's clearance on
    // top.
    EXPECT_GT(path.Length(), 80.0f);
    EXPECT_LT(path.Length(), 100.0f) << "the detour is the short way around";
}

TEST(NavMeshData, OpenFloorGivesStraightTwoCornerPath) {
    auto mesh = NavMeshData::Bake(Floor(), NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({10, 0, -20}, {90, 0, 30}, NavMesh::AllAreas, path));
    // With nothing in the way the corners are just the start and the end; triangle edges crossed
    // in between must not add any.
    ASSERT_EQ(path.corners.size(), 2u);
    // The ends differ by 80 in x and 50 in z, which makes about 94.3.
    EXPECT_NEAR(path.Length(), std::sqrt(80.0f * 80.0f + 50.0f * 50.0f), 0.1f);
}

TEST(NavMeshData, EndsOffTheMeshGiveNoCorners) {
    auto mesh = NavMeshData::Bake(FloorWithBox(), NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    struct Case {
        const char* what;
        Vector3 start, end;
    };
    // One end is on the floor in each case while the other misses it by at least 200 units,
    // sideways or in height, so both ends and both directions of height are covered.
    const Case cases[] = {
        {"end far beyond the floor", {10, 0, 0}, {300, 0, 0}},
        {"start far beyond the floor", {10, 0, 300}, {90, 0, 0}},
        {"end high above the floor", {10, 0, 0}, {90, 200, 0}},
        {"end below the floor", {10, 0, 0}, {90, -200, 0}},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        path.corners = {{1, 2, 3}};  // stale corners from an earlier query must go
        EXPECT_FALSE(mesh->CalculatePath(c.start, c.end, NavMesh::AllAreas, path)) << c.what;
        EXPECT_TRUE(path.corners.empty()) << c.what;
        // A failed query has to set the status as well as clear the corners, so a caller may look
        // at either.
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.what;
    }
    // Just past the eroded border is still within the search extent.
    NavMeshPath path;
    // Here the end misses the floor by one unit, against 200 in the first failing case.
    EXPECT_TRUE(mesh->CalculatePath({10, 0, 0}, {101, 0, 0}, NavMesh::AllAreas, path));
}

// Two floors with a 100 unit gap between x 100 and 200 form separate islands, with one end of the
// query on each.
TEST(NavMeshData, UnreachableEndGivesPartialPathToTheClosestPoint) {
    NavMeshGeometry g = Floor(0, 100);
    g.Append(Floor(200, 300));
    auto mesh = NavMeshData::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    // A partial path still returns true. A caller that needs to arrive has to check the status
    // too.
    ASSERT_TRUE(mesh->CalculatePath({10, 0, 0}, {250, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    // The path should stop near the first floor's far edge at x 100, yet short of it, since the
    // mesh is drawn in from the border.
    EXPECT_GT(path.corners.back().x, 90.0f);
    EXPECT_LT(path.corners.back().x, 100.0f);
}

TEST(NavMeshData, AreaMaskKeepsPathsToAdmittedAreas) {
    // The two floors share the edge at x 100 and differ in area, 0 on the near side and 3 on the
    // far side. Bit n of a query's mask admits area n.
    NavMeshGeometry g = Floor(0, 100, 0);
    g.Append(Floor(100, 200, 3));
    auto mesh = NavMeshData::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    EXPECT_TRUE(mesh->CalculatePath({10, 0, 0}, {190, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(mesh->CalculatePath({10, 0, 0}, {190, 0, 0}, (1 << 0) | (1 << 3), path));
    // The path still holds the corners of the successful query before, so the check below also
    // proves that a failure clears them.
    EXPECT_FALSE(mesh->CalculatePath({10, 0, 0}, {190, 0, 0}, 1 << 0, path))
        << "area 3 is excluded, so the end is off the admitted mesh";
    EXPECT_TRUE(path.corners.empty());
    // An empty mask admits no area, so even two points on the same floor give no path.
    EXPECT_FALSE(mesh->CalculatePath({10, 0, 0}, {20, 0, 0}, 0, path));
}

TEST(NavMeshData, WindingDoesNotMatterAndSteepOrBlockingTrianglesAreNotWalked) {
    NavMeshBuildSettings settings;
    NavMeshGeometry reversed;
    // These corners run the other way round from Floor(), so the face normal points down, and the
    // bake must still find the floor walkable.
    reversed.AddQuad({0, 0, -50}, {100, 0, -50}, {100, 0, 50}, {0, 0, 50});
    EXPECT_NE(NavMeshData::Bake(reversed, settings), nullptr);

    LogCapture log;
    NavMeshGeometry steep;  // 60 degrees, over the 45 degree limit
    // The quad rises 173.2 over a run of 100, and atan(1.732) is 60 degrees.
    steep.AddQuad({0, 0, -50}, {0, 0, 50}, {100, 173.2f, 50}, {100, 173.2f, -50});
    EXPECT_EQ(NavMeshData::Bake(steep, settings), nullptr);
    // This floor is flat and would pass the slope test, so its area alone is what keeps it out.
    NavMeshGeometry blocker = Floor(0, 100, NavMeshGeometry::NOT_WALKABLE);
    EXPECT_EQ(NavMeshData::Bake(blocker, settings), nullptr);
    EXPECT_TRUE(log.Contains("nothing in the geometry is walkable", LogLevel::Warning));
}

// Each case breaks one thing in otherwise usable input and names a piece of the message that
// should point to it.
TEST(NavMeshData, BadInputIsReportedAndBakesNothing) {
    struct Case {
        const char* what;
        NavMeshGeometry geometry;
        NavMeshBuildSettings settings;
        const char* message;
    };
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavMeshBuildSettings vertical;
    vertical.agentMaxSlope = 90;
    NavMeshGeometry missingArea = Floor();
    // The floor has more than one triangle, so dropping one area leaves the two lists with
    // different lengths.
    missingArea.areas.pop_back();
    NavMeshGeometry badIndex = Floor();
    // Slot 4 of the index list gets the value 99, and the expected message names the slot, not the
    // value.
    badIndex.indices[4] = 99;
    NavMeshGeometry nanVertex = Floor();
    nanVertex.vertices[0].x = std::nanf("");
    const Case cases[] = {
        {"empty soup", NavMeshGeometry{}, NavMeshBuildSettings{}, "no walkable geometry"},
        {"zero cell size", Floor(), zeroCell, "'cellSize'"},
        {"vertical slope", Floor(), vertical, "'agentMaxSlope'"},
        {"areas do not match triangles", missingArea, NavMeshBuildSettings{}, "areas"},
        {"index out of range", badIndex, NavMeshBuildSettings{}, "index 4"},
        {"NaN vertex", nanVertex, NavMeshBuildSettings{}, "finite"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case makes the first entry belong to this bake. The assertion below
        // that the log is not empty guards the reads of that entry.
        LogCapture log;
        EXPECT_EQ(NavMeshData::Bake(c.geometry, c.settings, "Level_3"), nullptr) << c.what;
        ASSERT_FALSE(log.Entries().empty()) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.Entries()[0].message;
        // The name passed as Bake's third argument comes back as the context of the message, which
        // tells a reader of the log which level was at fault.
        EXPECT_EQ(log.Entries()[0].context, "Level_3") << c.what;
    }
}

TEST(NavMeshData, DebugLinesOutlineTheMesh) {
    auto mesh = NavMeshData::Bake(FloorWithBox(), NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    std::vector<NavDebugLine> lines;
    const Color inner(0, 1, 0, 1), border(1, 0, 0, 1);
    mesh->AppendDebugLines(lines, inner, border);
    ASSERT_FALSE(lines.empty());
    int borderLines = 0;
    bool aroundBox[4] = {};  // the hole's border has edges on all four sides of the box
    for (const NavDebugLine& l : lines) {
        for (const Vector3& p : {l.from, l.to}) {
            EXPECT_GE(p.x, mesh->BoundsMin().x - 0.01f);
            EXPECT_LE(p.x, mesh->BoundsMax().x + 0.01f);
        }
        if (l.color == border) {
            ++borderLines;
            // Border edges are sorted by their midpoint, which tells the sides apart without
            // knowing how the mesh was split into polygons.
            Vector3 mid = (l.from + l.to) * 0.5f;
            if (mid.y > 5)
                continue;  // the box top is an island of its own
            // The box's side is at x 40 and the agent's clearance pushes the hole's edge outwards,
            // so the window reaches from 30 to 45. The other three sides use the same window
            // mirrored or turned.
            if (std::fabs(mid.z) < 16 && mid.x > 30 && mid.x < 45)
                aroundBox[0] = true;
            if (std::fabs(mid.z) < 16 && mid.x > 55 && mid.x < 70)
                aroundBox[1] = true;
            if (std::fabs(mid.x - 50) < 16 && mid.z > -20 && mid.z < -5)
                aroundBox[2] = true;
            if (std::fabs(mid.x - 50) < 16 && mid.z > 5 && mid.z < 20)
                aroundBox[3] = true;
        } else {
            EXPECT_EQ(l.color, inner);
        }
    }
    // Four sides of the floor's outline and four of the hole already make eight, before the edges
    // of the box top.
    EXPECT_GE(borderLines, 8);
    for (bool side : aroundBox)
        EXPECT_TRUE(side);

    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    std::vector<NavDebugLine> pathLines;
    path.AppendDebugLines(pathLines, border);
    // A path of n corners is drawn as n - 1 lines, in walking order from the first corner to the
    // last.
    ASSERT_EQ(pathLines.size(), path.corners.size() - 1);
    EXPECT_EQ(pathLines.front().from, path.corners.front());
    EXPECT_EQ(pathLines.back().to, path.corners.back());
}

TEST(NavMesh, QueriesRunAgainstTheActiveMesh) {
    NavMeshPath path;
    // The active mesh is static state, so the test sets it to null first instead of relying on
    // what ran before.
    NavMesh::SetActive(nullptr);
    EXPECT_FALSE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.corners.empty());

    NavMesh::SetActive(NavMeshData::Bake(Floor(), NavMeshBuildSettings{}));
    EXPECT_TRUE(NavMesh::CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    Vector3 onMesh;
    // The sampled point hovers 3 units over the floor and has to be brought down onto the mesh.
    EXPECT_TRUE(NavMesh::SamplePosition({50, 3, 0}, NavMesh::AllAreas, onMesh));
    EXPECT_NEAR(onMesh.y, 0, 0.6f);
    std::vector<NavDebugLine> lines;
    NavMesh::AppendDebugLines(lines);
    EXPECT_FALSE(lines.empty());
    // Leaves no mesh behind for tests that run later in the same process.
    NavMesh::SetActive(nullptr);
}
