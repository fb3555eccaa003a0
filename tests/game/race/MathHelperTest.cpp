#include <gtest/gtest.h>

#include "game/race/MathHelper.h"

namespace {

TEST(MathHelperTest, MapsRanges) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, unclamped, clamped;
    };
    for (const Case& c :
         {Case{5, 0, 10, 0, 1, 0.5f, 0.5f}, Case{20, 0, 10, 0, 1, 2, 1},
          Case{-5, 0, 10, 0, 1, -0.5f, 0}, Case{0, 0, 10, 100, 200, 100, 100},
          // A falling input range: 10 maps to the bottom, 0 to the top.
          Case{2.5f, 10, 0, 0, 1, 0.75f, 0.75f},
          // An empty input range is a step, never a division by zero.
          Case{4, 5, 5, 0, 1, 0, 0}, Case{5, 5, 5, 0, 1, 1, 1}, Case{6, 5, 5, 0, 1, 1, 1}}) {
        EXPECT_FLOAT_EQ(
            MathHelper::MapFloatUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax),
            c.unclamped)
            << c.value << " in [" << c.inMin << ", " << c.inMax << "]";
        EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax),
                        c.clamped)
            << c.value << " in [" << c.inMin << ", " << c.inMax << "]";
    }
}

}  // namespace
