/*
 * Checks the triangles that NavMeshGeometry makes from shapes, first by measuring the vertices
 * themselves and then by baking them and asking for paths. The vertex test works backwards from
 * world space to the shape's centre, so it covers placement and form together. The baking tests
 * show that placed geometry ends up where its matrix puts it and that a blocking shape is walked
 * around.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

using namespace engine;

TEST(NavMeshGeometry, RoundShapesLieOnTheirSurfaces) {
    Matrix4 place = glm::translate(Matrix4(1.0f), Vector3(10, 5, -3));
    struct Case {
        const char* what;
        // Half the length of the capsule's core segment, so the full height with both caps is 2 *
        // (3 + 2) = 10.
        float halfGap;  // 0 for a sphere
        // Index of the vector component the shape is measured along: 0, 1 or 2 for x, y or z. A
        // sphere gives the same result for any of them.
        int axis;
    };
    const Case cases[] = {{"sphere", 0, 1},
                          {"capsule along y", 3, 1},
                          {"capsule along x", 3, 0},
                          {"capsule along z", 3, 2}};
    for (const Case& c : cases) {
        NavMeshGeometry g;
        if (c.halfGap == 0) {
            g.AddSphere(place, Vector3(1, 0, 0), 2.0f);
        } else {
            g.AddCapsule(place, Vector3(1, 0, 0), 2.0f, 2 * (c.halfGap + 2.0f), c.axis);
        }
        ASSERT_GT(g.TriangleCount(), 0) << c.what;
        EXPECT_EQ(g.areas.size(), size_t(g.TriangleCount())) << c.what;
        float extent = 0;
        for (const Vector3& w : g.vertices) {
            // The local centre (1, 0, 0) moved by the placement (10, 5, -3) is (11, 5, -3).
            Vector3 p = w - Vector3(11, 5, -3);  // back to the shape's centre
            float along = p[c.axis];
            Vector3 radial = p;
            radial[c.axis] = 0;
            // Distance to the capsule's core segment is the radius everywhere.
            float beyond = std::max(0.0f, std::fabs(along) - c.halfGap);
            // On a capsule's tip, 5 along the axis, beyond is 2 and the radial part 0; on its
            // side, 1 along the axis, beyond is 0 and the radial part 2. Both give the radius 2.
            EXPECT_NEAR(std::sqrt(beyond * beyond + Vec::SqrMagnitude(radial)), 2.0f, 1e-4f)
                << c.what;
            extent = std::max(extent, std::fabs(along));
        }
        EXPECT_NEAR(extent, c.halfGap + 2.0f, 1e-4f) << c.what << ": caps reach the full length";
    }
}

TEST(NavMeshGeometry, PlacedMeshBakesWhereItWasPut) {
    // A unit quad scaled to 100 x 100 and moved 500 units along x.
    const std::vector<Vector3> quad = {
        {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 0, 2, 99};  // the last one is broken
    Matrix4 place =
        glm::scale(glm::translate(Matrix4(1.0f), Vector3(500, 2, 0)), Vector3(100, 1, 100));
    // The matrix scales first and moves second, so the corner (-0.5, 0, -0.5) lands at (450, 2,
    // -50) and the quad covers x 450 to 550.
    NavMeshGeometry g;
    g.AddMesh(place, quad, indices);
    EXPECT_EQ(g.TriangleCount(), 2) << "the broken triangle is skipped";
    auto mesh = NavMeshData::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    EXPECT_TRUE(mesh->CalculatePath({460, 2, -40}, {540, 2, 40}, NavMesh::AllAreas, path));
    EXPECT_NEAR(path.corners.front().y, 2.0f, 0.6f);
    // The origin is where the quad would lie if its placement were ignored, and there must be no
    // mesh there.
    EXPECT_FALSE(mesh->CalculatePath({0, 0, 0}, {540, 2, 40}, NavMesh::AllAreas, path));
}

TEST(NavMeshGeometry, BallOnTheFloorIsWalkedAround) {
    NavMeshGeometry g;
    g.AddQuad({0, 0, -50}, {0, 0, 50}, {100, 0, 50}, {100, 0, -50});
    // The ball is centred at y 10 with radius 15, so it dips below the floor and cuts it in a
    // circle of radius sqrt(225 - 100), about 11.2. Its area keeps the top of the ball from
    // becoming walkable.
    g.AddSphere(Matrix4(1.0f), Vector3(50, 10, 0), 15.0f, NavMeshGeometry::NOT_WALKABLE);
    auto mesh = NavMeshData::Bake(g, NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GE(path.corners.size(), 3u);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        for (int s = 0; s <= 40; ++s) {
            Vector3 p = Vec::Lerp(path.corners[i - 1], path.corners[i], s / 40.0f);
            // The distance is taken in the floor plane only. The limit of 10 sits a little inside
            // the 11.2 circle, which leaves slack for the coarseness of the bake.
            EXPECT_GT(std::hypot(p.x - 50, p.z), 10.0f) << "through the ball at x " << p.x;
        }
    }
}
