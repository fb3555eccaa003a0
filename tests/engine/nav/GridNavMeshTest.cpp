/*
 * Bakes small hand-made scenes into a GridNavMesh and checks the paths found on them. A test adds
 * floors and boxes to a NavMeshGeometry and calls Bake, which returns null when it cannot build a
 * mesh. FindNearest then turns world positions into a cell and a point on the mesh, and FindPath
 * needs both for either end. FindPath also returns true for a path that stops short, so the
 * partial flag has to be read to know whether the target was reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/GridNavMesh.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

namespace {

// A floor at height y spanning x x0..x1 and z -50..50.
void AddFloor(NavMeshGeometry& g, float x0, float x1, float y = 0,
              uint8_t area = NavMeshGeometry::WALKABLE) {
    // The corners are ordered so that the cross product of the first two edges points up, as long
    // as x0 is less than x1.
    g.AddQuad({x0, y, -50}, {x0, y, 50}, {x1, y, 50}, {x1, y, -50}, area);
}

// What FindNearest yields for the two ends, in the form FindPath takes. -1 stands for an end that
// has not been placed.
struct Query {
    int from = -1, to = -1;
    Vector3 start, end;
};

// Places both ends on the mesh; false when either is off it.
bool Ends(const GridNavMesh& mesh, const Vector3& a, const Vector3& b, Query& q,
          int mask = NavMesh::AllAreas) {
    // How far from the given position a point on the mesh may lie. When the first end is not found
    // the second is not looked up, so the query is usable only after a true result.
    const Vector3 extents(12, 20, 12);
    return mesh.FindNearest(a, extents, mask, q.from, q.start) &&
           mesh.FindNearest(b, extents, mask, q.to, q.end);
}

// Sums the segments between neighbouring corners; a path with fewer than two corners has length 0.
float Length(const std::vector<Vector3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        total += Vec::Distance(corners[i - 1], corners[i]);
    return total;
}

}  // namespace

TEST(GridNavMesh, OpenFloorPathIsOneStraightSegment) {
    NavMeshGeometry g;
    AddFloor(g, 0, 100);
    auto mesh = GridNavMesh::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    Query q;
    ASSERT_TRUE(Ends(*mesh, {10, 0, -20}, {90, 0, 30}, q));
    std::vector<Vector3> corners;
    // Starts as the opposite of the expected result, so the check below fails if FindPath never
    // writes it.
    bool partial = true;
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
    EXPECT_FALSE(partial);
    // The cells crossed on the way must not appear as corners: an unobstructed path is just its
    // start and its end.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(corners.front().x, 10, 1e-3f);
    EXPECT_NEAR(corners.back().z, 30, 1e-3f);
}

TEST(GridNavMesh, PathGoesAroundABoxKeepingTheAgentRadius) {
    NavMeshGeometry g;
    AddFloor(g, 0, 100);
    // The vector is half the size, so the box covers x 40 to 60, z -10 to 10 and y 0 to 30, right
    // across the straight line between the ends.
    g.AddBox(glm::translate(Matrix4(1.0f), Vector3(50, 15, 0)), Vector3(10, 15, 10));
    NavMeshBuildSettings settings;
    auto mesh = GridNavMesh::Bake(g, settings);
    ASSERT_NE(mesh, nullptr);
    Query q;
    ASSERT_TRUE(Ends(*mesh, {10, 0, 0}, {90, 0, 0}, q));
    std::vector<Vector3> corners;
    bool partial = true;
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
    EXPECT_FALSE(partial);
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the box";
    // Every point of every segment keeps clear of the box by nearly the agent radius.
    for (size_t i = 1; i < corners.size(); ++i) {
        for (int s = 0; s <= 50; ++s) {
            const Vector3 p = Vec::Lerp(corners[i - 1], corners[i], s / 50.0f);
            // Distance outside the box on each axis, 0 within its span. At x 35, z 14 this gives 5
            // and 4, so the point is hypot(5, 4), about 6.4, from the corner.
            const float dx = std::max(0.0f, std::fabs(p.x - 50) - 10);
            const float dz = std::max(0.0f, std::fabs(p.z) - 10);
            // One cell of slack is allowed below the agent radius, since the mesh follows the edge
            // of the box only to the resolution of its grid.
            ASSERT_GE(std::hypot(dx, dz), settings.agentRadius - settings.cellSize)
                << "segment " << i << " passes the box at x " << p.x << " z " << p.z;
        }
    }
    // The straight distance is 80, so a path around the box must be longer.
    EXPECT_GT(Length(corners), 80.0f);
    EXPECT_LT(Length(corners), 100.0f) << "the detour is the short way around";
}

TEST(GridNavMesh, UnreachableEndGivesAPartialPathToTheNearestEdge) {
    NavMeshGeometry g;
    AddFloor(g, 0, 40);
    AddFloor(g, 60, 100);  // a 20-unit gap no agent crosses
    auto mesh = GridNavMesh::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    Query q;
    ASSERT_TRUE(Ends(*mesh, {10, 0, 0}, {90, 0, 0}, q));
    std::vector<Vector3> corners;
    bool partial = false;
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
    EXPECT_TRUE(partial);
    // The end point has to lie on the near floor, which stops at x 40, and close to that edge
    // instead of somewhere along the way.
    EXPECT_GT(corners.back().x, 30.0f) << "as close to the far floor as the near one allows";
    EXPECT_LT(corners.back().x, 40.0f);

    // Far off the mesh, or far above it, there is no point to start from.
    int cell = -1;
    Vector3 onMesh;
    // A reach of 5 around x 50 covers 45 to 55, while the floors end at 40 and begin again at 60.
    // The next query is 60 above the floor and reaches down only to 55.
    EXPECT_FALSE(mesh->FindNearest({50, 0, 0}, {5, 5, 5}, NavMesh::AllAreas, cell, onMesh));
    EXPECT_FALSE(mesh->FindNearest({10, 60, 0}, {5, 5, 5}, NavMesh::AllAreas, cell, onMesh));
}

TEST(GridNavMesh, StepsConnectUpToTheClimbHeight) {
    struct Case {
        float step;
        bool connected;
    };
    const NavMeshBuildSettings settings;  // agentMaxClimb 6
    // 5.5 lies just under the climb limit and 9 above it, so the cases sit on both sides of the
    // limit.
    for (const Case& c : {Case{0.0f, true}, Case{3.0f, true}, Case{5.5f, true}, Case{9.0f, false},
                          Case{30.0f, false}}) {
        NavMeshGeometry g;
        // The lower floor covers x 0 to 50 and the box x 50 to 100. The top of the box is at the
        // step height: for 9, the centre 4.5 plus the half height 4.5. At step 0 a half height of
        // 0.01 keeps the box from being completely flat.
        AddFloor(g, 0, 50);
        // The upper floor with its front face, so the step is a solid block.
        g.AddBox(glm::translate(Matrix4(1.0f), Vector3(75, c.step / 2, 0)),
                 Vector3(25, std::max(c.step / 2, 0.01f), 50));
        auto mesh = GridNavMesh::Bake(g, settings);
        ASSERT_NE(mesh, nullptr) << "step " << c.step;
        Query q;
        ASSERT_TRUE(Ends(*mesh, {10, 0, 0}, {90, c.step, 0}, q)) << "step " << c.step;
        std::vector<Vector3> corners;
        bool partial = false;
        ASSERT_TRUE(
            mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
        // FindPath succeeds in both situations; for a step too high the path just ends on the
        // lower floor.
        EXPECT_EQ(!partial, c.connected) << "step " << c.step;
        if (c.connected) {
            EXPECT_NEAR(corners.back().y, c.step, 0.5f) << "step " << c.step;
        }
    }
}

TEST(GridNavMesh, AreaMaskKeepsPathsOffExcludedAreas) {
    NavMeshGeometry g;
    AddFloor(g, 0, 45);
    AddFloor(g, 45, 55, 0, 3);  // a strip of area 3 across the whole floor
    AddFloor(g, 55, 100);
    auto mesh = GridNavMesh::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    // A mask has one bit per area number, so clearing bit 3 excludes area 3. The strip runs over
    // the full depth of the floor, which leaves no way around it.
    const int withoutArea3 = NavMesh::AllAreas & ~(1 << 3);
    Query q;
    ASSERT_TRUE(Ends(*mesh, {10, 0, 0}, {90, 0, 0}, q, withoutArea3));
    std::vector<Vector3> corners;
    bool partial = false;
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, withoutArea3, corners, partial));
    EXPECT_TRUE(partial);
    // Same mesh and same ends with only the mask changed: areas are filtered per query and need no
    // new bake.
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
    EXPECT_FALSE(partial);
}

TEST(GridNavMesh, ABridgeAndTheFloorUnderItAreSeparateFloors) {
    NavMeshGeometry g;
    AddFloor(g, 0, 100);
    // A deck 40 units up over the middle of the floor, walkable on top.
    g.AddBox(glm::translate(Matrix4(1.0f), Vector3(50, 40, 0)), Vector3(30, 1, 30));
    auto mesh = GridNavMesh::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    int cell = -1;
    Vector3 onMesh;
    // The deck spans y 39 to 41. From 43 a reach of 5 finds its top but not the floor at 0, and
    // from 2 it finds the floor but not the deck.
    ASSERT_TRUE(mesh->FindNearest({50, 43, 0}, {5, 5, 5}, NavMesh::AllAreas, cell, onMesh));
    EXPECT_NEAR(onMesh.y, 41, 0.5f);
    ASSERT_TRUE(mesh->FindNearest({50, 2, 0}, {5, 5, 5}, NavMesh::AllAreas, cell, onMesh));
    EXPECT_NEAR(onMesh.y, 0, 0.5f) << "there is room for the agent under the deck";

    // Across the floor under the deck the path stays on the floor.
    Query q;
    // The deck covers x 20 to 80, so the route passes beneath it. A search that mixed up the two
    // levels would show up as a corner near height 41.
    ASSERT_TRUE(Ends(*mesh, {5, 0, 0}, {95, 0, 0}, q));
    std::vector<Vector3> corners;
    bool partial = true;
    ASSERT_TRUE(mesh->FindPath(q.from, q.start, q.to, q.end, NavMesh::AllAreas, corners, partial));
    EXPECT_FALSE(partial);
    for (const Vector3& c : corners)
        EXPECT_LT(c.y, 1.0f);
}

// A null result is how Bake reports failure, so callers must check it before using the mesh. The
// three cases are a broken index list, geometry with no walkable surface, and a valid floor with
// an unusable cell size.
TEST(GridNavMesh, BrokenGeometryBakesNothing) {
    NavMeshGeometry g;
    AddFloor(g, 0, 100);
    g.indices.push_back(99);  // a fourth index of a triangle that does not exist
    EXPECT_EQ(GridNavMesh::Bake(g, NavMeshBuildSettings{}), nullptr);

    NavMeshGeometry walls;  // only a wall: nothing to walk on
    walls.AddQuad({0, 0, 0}, {0, 30, 0}, {50, 30, 0}, {50, 0, 0});
    EXPECT_EQ(GridNavMesh::Bake(walls, NavMeshBuildSettings{}), nullptr);

    NavMeshBuildSettings bad;
    bad.cellSize = -1;
    NavMeshGeometry floor;
    AddFloor(floor, 0, 100);
    EXPECT_EQ(GridNavMesh::Bake(floor, bad), nullptr);
}
