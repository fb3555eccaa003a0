/*
 * Turns a two-point line and a single particle into billboard triangles and checks where their
 * corners land for given eye positions or view axes. One vertex list serves all the checks, so it
 * is cleared before each new append.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/BillboardBuilder.h"

using namespace engine;

TEST(BillboardBuilderTest, RibbonKeepsItsWidthAcrossTheViewAndParticlesSpanTheirSize) {
    RenderLine line;
    line.points = {{0, 0, 0}, {4, 0, 0}};
    line.widths = {0.5f, 0.5f};
    std::vector<Vertex2D> verts;
    // Seen from above, the ribbon lies flat in XZ, its width across Z.
    BillboardBuilder::AppendLine(line, Vector3(2, 10, 0), verts);
    ASSERT_EQ(verts.size(), 6u);
    // The 0.5 width is split across the line, so each vertex lies 0.25 to one side.
    for (const Vertex2D& v : verts) {
        EXPECT_NEAR(std::fabs(v.position.z), 0.25f, 1e-4f);
        EXPECT_NEAR(v.position.y, 0.0f, 1e-4f);
    }
    // Seen from the side, it stands up in XY instead.
    verts.clear();
    BillboardBuilder::AppendLine(line, Vector3(2, 0, -10), verts);
    for (const Vertex2D& v : verts)
        EXPECT_NEAR(std::fabs(v.position.y), 0.25f, 1e-4f);

    RenderParticleBatch batch;
    batch.particles.push_back({Vector3(1, 2, 3), 2.0f, 90.0f, Color(1, 1, 1)});
    verts.clear();
    BillboardBuilder::AppendParticles(batch, Vec::Right, Vec::Up, verts);
    ASSERT_EQ(verts.size(), 6u);
    // Size 2 puts the corners 1 from the centre on each axis, and a 90 degree turn maps the square
    // onto itself.
    for (const Vertex2D& v : verts) {
        EXPECT_NEAR(std::fabs(v.position.x - 1.0f), 1.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(v.position.y - 2.0f), 1.0f, 1e-4f);
        EXPECT_NEAR(v.position.z, 3.0f, 1e-4f);
    }
}
