/*
 * Evaluates a three-key gradient at, between and beyond its keys, and an empty gradient, which
 * gives white.
 */
#include <gtest/gtest.h>

#include "engine/render/ColorGradient.h"

using namespace engine;

TEST(ColorGradientTest, KeysInAnyOrderInterpolateAndHoldAtTheEnds) {
    ColorGradient g;
    g.m_keys = {{1.0f, Color(0, 0, 1)}, {0.0f, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}};
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0));
    // 0.75 is halfway from green at 0.5 to blue at 1.
    EXPECT_NEAR(g.Evaluate(0.75f).g, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.75f).b, 0.5f, 1e-5f);
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1));
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), Color(1, 1, 1));
}
