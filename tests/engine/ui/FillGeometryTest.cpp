/*
 * Checks the triangles FillGeometry builds for a partly filled rectangle: their area, place,
 * texture coordinates and winding. Each test calls Build directly with a rectangle, method,
 * origin, amount and direction, so no canvas or screen scale is involved. Area and bounds are
 * checked together, because a fill from the wrong side has the right area and a wrong shape can
 * have the right bounds.
 */
#include <gtest/gtest.h>

#include "engine/ui/FillGeometry.h"

using namespace engine;

namespace {

// Needs at least one vertex: for an empty list the starting values stay and the result is not a
// usable rectangle.
Rect TriangleBounds(const std::vector<FillVertex>& v) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const FillVertex& p : v) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace

TEST(FillGeometry, FillsTheRightShareOfTheRightPart) {
    const Rect r(100, 50, 200, 80);
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        // Kept apart from the amount because the two differ when the amount is clamped: 1.5 still
        // covers a share of 1.
        float areaShare;
        Rect bounds;
    };
    // The rectangle's centre is (200, 90). A radial eighth ends exactly at a corner even though
    // the sides are unequal: from the right, anticlockwise, it is the triangle from the centre to
    // (300, 90) and (300, 130), with area 100 × 40 / 2 = 2000, an eighth of 16000. A true 45
    // degree ray would meet the top edge earlier and cover more.
    const Case cases[] = {
        {"horizontal quarter from the left", FillMethod::HORIZONTAL, 0, true, 0.25f, 0.25f,
         Rect(100, 50, 50, 80)},
        {"horizontal quarter from the right", FillMethod::HORIZONTAL, 1, true, 0.25f, 0.25f,
         Rect(250, 50, 50, 80)},
        {"vertical 0.6 from the bottom", FillMethod::VERTICAL, 0, true, 0.6f, 0.6f,
         Rect(100, 50, 200, 48)},
        {"vertical 0.5 from the top", FillMethod::VERTICAL, 1, true, 0.5f, 0.5f,
         Rect(100, 90, 200, 40)},
        {"radial quarter from the bottom, clockwise: lower left", FillMethod::RADIAL_360, 0, true,
         0.25f, 0.25f, Rect(100, 50, 100, 40)},
        {"radial quarter from the bottom, anticlockwise: lower right", FillMethod::RADIAL_360, 0,
         false, 0.25f, 0.25f, Rect(200, 50, 100, 40)},
        {"radial half from the top, clockwise: right half", FillMethod::RADIAL_360, 2, true, 0.5f,
         0.5f, Rect(200, 50, 100, 80)},
        {"radial eighth from the right, anticlockwise", FillMethod::RADIAL_360, 1, false, 0.125f,
         0.125f, Rect(200, 90, 100, 40)},
        {"radial three quarters from the left", FillMethod::RADIAL_360, 3, true, 0.75f, 0.75f,
         Rect(100, 50, 200, 80)},
        {"amount above one is full", FillMethod::HORIZONTAL, 0, true, 1.5f, 1.0f, r},
        {"full radial", FillMethod::RADIAL_360, 0, true, 1.0f, 1.0f, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tris = FillGeometry::Build(r, c.method, c.origin, c.amount, c.clockwise);
        ASSERT_EQ(tris.size() % 3, 0u);
        // The three quarter radial fill has the same bounds as a full one, so only the area tells
        // them apart.
        EXPECT_NEAR(FillGeometry::Area(tris), c.areaShare * r.width * r.height, 1e-1f);
        const Rect b = TriangleBounds(tris);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
    }
}

TEST(FillGeometry, NothingAtZeroOrNegativeAmount) {
    for (float amount : {0.0f, -0.5f})
        for (FillMethod m : {FillMethod::HORIZONTAL, FillMethod::VERTICAL, FillMethod::RADIAL_360})
            EXPECT_TRUE(FillGeometry::Build(Rect(0, 0, 10, 10), m, 0, amount, true).empty());
}

TEST(FillGeometry, TextureFollowsTheUncoveredPart) {
    // The left quarter shows the left quarter of the sprite, top row of the image at the top.
    const auto tris =
        FillGeometry::Build(Rect(0, 0, 40, 10), FillMethod::HORIZONTAL, 0, 0.25f, true);
    // Texture v runs downward while y runs upward, hence the 1 - y / 10. At the fill's right edge
    // x is 10, so u is 10 / 40 = 0.25.
    for (const FillVertex& v : tris) {
        EXPECT_NEAR(v.uv.x, v.position.x / 40.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1.0f - v.position.y / 10.0f, 1e-5f);
        EXPECT_LE(v.uv.x, 0.25f + 1e-5f);
    }
    // A sprite from part of a sheet maps into that part.
    const auto part = FillGeometry::Build(Rect(0, 0, 10, 10), FillMethod::VERTICAL, 0, 1.0f, true,
                                          Rect(0.5f, 0.25f, 0.5f, 0.25f));
    // The part starts at (0.5, 0.25) and is 0.5 by 0.25 in size, so v has to stay between 0.25 and
    // 0.5.
    for (const FillVertex& v : part) {
        EXPECT_GE(v.uv.x, 0.5f - 1e-5f);
        EXPECT_LE(v.uv.y, 0.5f + 1e-5f);
        EXPECT_GE(v.uv.y, 0.25f - 1e-5f);
    }
}

TEST(FillGeometry, TrianglesWindClockwiseOnScreen) {
    for (FillMethod m : {FillMethod::HORIZONTAL, FillMethod::VERTICAL, FillMethod::RADIAL_360})
        for (bool clockwise : {true, false})
            for (float amount : {0.3f, 0.8f}) {
                const auto tris = FillGeometry::Build(Rect(0, 0, 10, 20), m, 2, amount, clockwise);
                for (size_t i = 0; i < tris.size(); i += 3) {
                    const Vector2 a = tris[i].position, b = tris[i + 1].position,
                                  c = tris[i + 2].position;
                    // With y upward a clockwise triangle has a negative cross product: (0,0),
                    // (0,1), (1,0) gives -1. The small allowance lets triangles of no area pass.
                    // The fill direction must not change the winding.
                    EXPECT_LE((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 1e-4f);
                }
            }
}
