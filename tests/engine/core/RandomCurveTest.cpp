/*
 * Checks the seeded random streams and the animation curves. The generator is global state, so a
 * test that compares draws first sets the seed with InitState, and the order of draws after it
 * matters. Curves are built from keys in code or parsed from JSON, then evaluated between, outside
 * and at unusable times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, RangesAndSeeds) {
    Random::InitState(7);
    float first = Random::Value();
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), first);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the maximum of an integer range is excluded";
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        // Remembers whether the lower bound ever came up; the range checks alone would also pass
        // for a generator that never returns it.
        sawMin = sawMin || v == 0;
        Vector3 in = Random::InsideUnitSphere();
        ASSERT_LE(glm::dot(in, in), 1.0f + 1e-6f);
        Vector3 on = Random::OnUnitSphere();
        ASSERT_NEAR(std::sqrt(glm::dot(on, on)), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawMin);
    // Equal bounds give that value back, even for integers, where leaving out the maximum would
    // make the range empty.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With zero tangents the curve is 3t² - 2t³, which is 0.028 at 0.1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // zero tangents start slowly
    // A key is time, value, in tangent, out tangent. An infinite tangent makes a step: the value
    // stays 1 until the key at time 1.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);

    AnimationCurve loaded;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]})"), loaded, error));
    EXPECT_FLOAT_EQ(loaded.Evaluate(0.25f), 0.5f);
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"([[0]])"), loaded, error));
    EXPECT_NE(error.find("bad curve key"), std::string::npos);
}

// A time that is not a number (a speed that overflowed upstream) gets the first key's value,
// never a read past the keys; numbers a float cannot hold are refused when a curve is read.
TEST(AnimationCurve, NotANumberIsHeldAtTheFirstKeyAndUnholdableNumbersAreRefused) {
    AnimationCurve curve({{0, 1, 0, 0}, {1, 3, 0, 0}, {2, 7, 0, 0}});
    // Every ordered comparison with NaN is false, so a key search built on comparisons needs a
    // defined result here. Infinite times act like any time outside the keys.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-std::nanf("")), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(INFINITY), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(-INFINITY), 1);

    // 1e308 and 1e39 fit a double but exceed a float's maximum of about 3.4e38. The text "inf" is
    // refused as a value, though the last check below accepts it as a tangent.
    for (const char* text : {"[[0, 1e308], [1, 2]]", "[[1e39, 0], [1, 2]]",
                             "[[0, 0], [\"inf\", 2]]", "[[0, 0, 0, -1e300], [1, 2]]"}) {
        AnimationCurve loaded;
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), loaded, error)) << text;
        EXPECT_NE(error.find("finite"), std::string::npos) << error;
    }
    AnimationCurve step;
    std::string error;
    EXPECT_TRUE(AnimationCurve::FromJson(
        nlohmann::json::parse(R"([[0, 1, 0, "inf"], [1, 5, "inf", 0]])"), step, error))
        << error;
}

// Haptics and opponent names draw from streams of their own: a run replays from its seed, and
// however much they draw, the main stream (and every race with it) is unchanged.
TEST(RandomStreamTest, NamedStreamsReplayWithTheSeedAndLeaveTheMainStreamAlone) {
    // Takes the stream by reference, so the draws advance the stream itself and not a copy.
    auto draw = [](RandomStream& s) {
        std::vector<uint32_t> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(s.NextBits());
        return v;
    };
    Random::InitState(42);
    // The main stream's first draw, taken before any named stream is used. After reseeding, the
    // same draw must come out even though 16 named draws precede it.
    const uint32_t mainFirst = Random::NextBits();
    Random::InitState(42);
    const std::vector<uint32_t> haptics = draw(Random::Stream("haptics"));
    const std::vector<uint32_t> names = draw(Random::Stream("opponent names"));
    EXPECT_NE(haptics, names) << "each name is a stream of its own";
    EXPECT_EQ(Random::NextBits(), mainFirst) << "the streams' draws do not shift the main one";

    Random::InitState(42);
    // Reseeding also rewinds the named streams: this one had already given 8 numbers and must
    // start over.
    EXPECT_EQ(draw(Random::Stream("haptics")), haptics) << "the same seed replays the stream";
    Random::InitState(43);
    EXPECT_NE(draw(Random::Stream("haptics")), haptics) << "another seed gives another stream";
    Random::Reset();
}
