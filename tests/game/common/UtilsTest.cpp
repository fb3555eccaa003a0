/*
 * Table-driven checks of the Utils helpers for angles, keyed curves and ordinal text. The cases
 * sit on the boundaries, where a changed comparison would show first.
 */
#include <array>
#include <limits>

#include <gtest/gtest.h>

#include "game/common/Utils.h"

namespace {

TEST(UtilsTest, UnwindAngle) {
    struct Case {
        float in, out;
    };
    // Whole turns are removed: 540 - 360 = 180 and -900 + 720 = -180. Both ends of the range stay
    // as they are, so 180 and -180 are distinct results.
    for (Case c : {Case{540, 180}, Case{-190, 170}, Case{180, 180}, Case{-180, -180},
                   Case{181, -179}, Case{720, 0}, Case{-900, -180}, Case{45, 45}}) {
        EXPECT_FLOAT_EQ(Utils::UnwindAngle(c.in), c.out) << "input " << c.in;
    }
}

TEST(UtilsTest, EvaluateLerpCurveIsZeroOutsideTheKeys) {
    const std::array<float, 2> keys{0, 10};
    const std::array<float, 2> values{1, 3};
    struct Case {
        float in, out;
    };
    // The last key is exclusive: 10 gives 0, while 9.999 still gives 1 + 2 * 0.9999 = 2.9998.
    for (Case c : {Case{5, 2}, Case{0, 1}, Case{10, 0}, Case{-1, 0}, Case{9.999f, 2.9998f},
                   Case{std::numeric_limits<float>::infinity(), 0}}) {
        EXPECT_NEAR(Utils::EvaluateLerpCurve(keys, values, c.in), c.out, 1e-4f) << "input " << c.in;
    }
    // One key forms no segment, so even an exact hit gives 0.
    const std::array<float, 1> one{4};
    EXPECT_FLOAT_EQ(Utils::EvaluateLerpCurve(one, one, 4), 0.0f);
    EXPECT_FLOAT_EQ(Utils::EvaluateLerpCurve({}, {}, 4), 0.0f);
}

TEST(UtilsTest, EvaluateLerpCurveTakesTheFirstMatchingSegment) {
    // Equal neighbouring keys make an empty segment that is skipped.
    const std::array<float, 4> keys{0, 1, 1, 2};
    const std::array<float, 4> values{0, 10, 20, 30};
    // Key 1 ends the first segment and starts the third, whose first value is 20.
    EXPECT_FLOAT_EQ(Utils::EvaluateLerpCurve(keys, values, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(Utils::EvaluateLerpCurve(keys, values, 0.5f), 5.0f);
}

TEST(UtilsTest, OrdinalNumber) {
    struct Case {
        int n;
        const char* text;
    };
    // 11 to 13 take "th" despite their last digit; 21 to 23 follow it.
    for (Case c : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"},
                   Case{12, "12th"}, Case{13, "13th"}, Case{21, "21st"}, Case{22, "22nd"},
                   Case{23, "23rd"}, Case{111, "111st"}, Case{0, "0th"}, Case{-1, "-1th"},
                   Case{-3, "-3th"}, Case{10, "10th"}, Case{19, "19th"}, Case{20, "20th"}}) {
        EXPECT_EQ(Utils::OrdinalNumber(c.n), c.text);
    }
}

}  // namespace
