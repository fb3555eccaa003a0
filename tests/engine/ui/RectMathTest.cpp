/*
 * Checks the rectangle arithmetic that places UI elements, on plain values with no scene or
 * canvas. A placement goes forwards through AnchoredRect and its result goes back through
 * FromRect, so the two have to stay inverses of one another. Two more tests pin the canvas scale
 * factor and the map from an element's own space to its parent's. Here y grows upwards, and
 * comparisons allow a small tolerance for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMath.h"

using namespace engine;

namespace {
void ExpectSameRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
}  // namespace

TEST(RectMath, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const Rect parent(0, 0, 1000, 2000);
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // In the corner case the anchor point is (1000, 2000) and the offset moves the pivot to (980,
    // 1970); a pivot of (1, 1) then puts the 100×50 box at (880, 1920). With stretched anchors
    // sizeDelta is added to the anchored span: 1000 − 40 = 960 wide, leaving 20 at either side.
    const Case cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         Rect(400, 950, 200, 100)},
        {"centred, moved up",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 300},
         {200, 100},
         Rect(400, 1250, 200, 100)},
        {"top-right corner, pivot in the corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {100, 50},
         Rect(880, 1920, 100, 50)},
        {"stretched over the parent with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         Rect(20, 30, 960, 1940)},
        {"bottom strip, full width, 150 high",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 150},
         Rect(0, 10, 1000, 150)},
        {"pivot at the left edge, anchored mid-left",
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {50, 0},
         {300, 80},
         Rect(50, 960, 300, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = RectMath::AnchoredRect(parent, c.anchorMin, c.anchorMax, c.pivot,
                                              c.anchoredPosition, c.sizeDelta);
        ExpectSameRect(r, c.expected);
        Vector2 position, sizeDelta;
        // Takes the computed rectangle back to position and size; an error in only one direction
        // shows up here.
        RectMath::FromRect(parent, c.anchorMin, c.anchorMax, c.pivot, r, position, sizeDelta);
        EXPECT_NEAR(position.x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(position.y, c.anchoredPosition.y, 1e-3f);
        EXPECT_NEAR(sizeDelta.x, c.sizeDelta.x, 1e-3f);
        EXPECT_NEAR(sizeDelta.y, c.sizeDelta.y, 1e-3f);
    }
}

TEST(RectMath, ScaleFactorBlendsWidthAndHeightRatios) {
    const Vector2 reference(1080, 1920);
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // Match 0 follows the width ratio and 1 the height ratio. Between them the blend is geometric:
    // for 1080×1080 the ratios are 1 and 0.5625, and halfway gives √0.5625 = 0.75, where a plain
    // average would give 0.78.
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f},      {{540, 960}, 1.0f, 0.5f},    {{1080, 1080}, 0.0f, 1.0f},
        {{1080, 1080}, 1.0f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{2160, 3840}, 0.3f, 2.0f},
        {{0, 960}, 0.5f, 1.0f},  // a window minimised to nothing keeps scale 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RectMath::ScaleFactor(c.screen, reference, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(RectMath, ElementMapRotatesAndScalesAboutThePivot) {
    const Rect inParent(100, 100, 40, 20);
    const Vector2 pivot(0.5f, 0.5f);
    const Affine2D m = RectMath::ElementToParent(inParent, pivot, 90, {2, 2});
    const Rect local = RectMath::LocalRect(inParent.Size(), pivot);
    ExpectSameRect(local, Rect(-20, -10, 40, 20));
    // The pivot stays put; the right edge's middle swings up, twice as far.
    const Vector2 centre = m.Apply({0, 0});
    EXPECT_NEAR(centre.x, 120, 1e-3f);
    EXPECT_NEAR(centre.y, 110, 1e-3f);
    // The local point (20, 0) doubles to (40, 0), turns counter-clockwise to (0, 40) and lands at
    // (120, 150) once the pivot's place (120, 110) is added.
    const Vector2 right = m.Apply({20, 0});
    EXPECT_NEAR(right.x, 120, 1e-3f);
    EXPECT_NEAR(right.y, 150, 1e-3f);
    const Vector2 back = m.Inverse().Apply(right);
    EXPECT_NEAR(back.x, 20, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}
