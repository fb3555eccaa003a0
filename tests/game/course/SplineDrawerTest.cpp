/*
 * Tests the drawing of course paths as lines. A SplineDrawer samples its spline at parameters
 * derived from an accuracy value and passes the points to a LineRenderer, which it either builds
 * as a child or takes from a template. The tests load small JSON scenes, run a frame so that the
 * line exists, then read the points, width and material back. The last test covers PatternDrawer,
 * which draws position movements from their end points instead of sampling.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetFolderTest.h"
#include "CourseFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "game/course/PatternDrawer.h"
#include "game/course/Spline.h"
#include "game/course/SplineDrawer.h"

using engine::LineRenderer;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using TBGameplay::Spline;
using TBGameplay::SplineDrawer;

// Supplies the files that drawers name by relative path: a template with a line renderer, one
// without, and a material. They can still be loaded after RestartInFolder, which the tests call
// between scenes.
class SplineDrawerTest : public AssetFolderTestOf<CourseTest> {
protected:
    void SetUp() override {
        AssetFolderTestOf<CourseTest>::SetUp();
        Write(
            "templates/Line.json",
            R"({"objects": [{"name": "FancyLine", "components": [{"type": "LineRenderer", "m_widthMultiplier": 0.3}]}]})");
        Write("templates/Empty.json", R"({"objects": [{"name": "NoLine"}]})");
        Write("Yellow.json", R"({"color": [1, 1, 0], "unlit": true})");
    }
    // A world-space straight spline from (0,2,0) to (3,2,0) and a drawer with the given fields.
    SplineDrawer* Load(const std::string& drawerFields) {
        // The control points are evenly spaced on a straight line, so parameter t lands at x = 3t
        // and expected positions can be worked out by hand.
        LoadScene(R"({"objects": [
          {"name": "Rail", "position": [0, 2, 0], "components": [{"type": "Spline", "id": "rail", "m_isInWorldSpace": true,
            "m_points": [[0,0,0], [1,0,0], [2,0,0], [3,0,0]], "m_modes": ["Free", "Free"]}]},
          {"name": "Drawer", "components": [{"type": "SplineDrawer", )" +
                  drawerFields + "}]}]}");
        return Get<SplineDrawer>("Drawer");
    }
};

TEST_F(SplineDrawerTest, SampleCountsForWholeAndFractionalAccuracy) {
    struct Case {
        float accuracy;
        size_t count;
        float last;
    };
    // Samples lie 1 / accuracy apart, starting at 0 and not passing 1: 2.5 gives 0, 0.4 and 0.8.
    // At 100 the rounding of repeated additions leaves the 101st sample just below 1. An accuracy
    // of 0, 0.5 or NaN yields only the start, and a negative one yields nothing.
    const Case cases[] = {{100, 101, 0.99999934f}, {2.5f, 3, 0.8f}, {1, 2, 1.0f},  {0, 1, 0.0f},
                          {0.5f, 1, 0.0f},         {-1, 0, 0.0f},   {NAN, 1, 0.0f}};
    for (const Case& c : cases) {
        const std::vector<float> params = SplineDrawer::SampleParameters(c.accuracy);
        ASSERT_EQ(params.size(), c.count) << c.accuracy;
        // Calling back() or reading element 0 of an empty vector is undefined, so the negative
        // case ends here and its last value is not used.
        if (params.empty())
            continue;
        EXPECT_EQ(params[0], 0.0f);
        EXPECT_NEAR(params.back(), c.last, 1e-6f) << c.accuracy;
    }
    EXPECT_NEAR(SplineDrawer::SampleParameters(2.5f)[1], 0.4f, 1e-6f);
}

TEST_F(SplineDrawerTest, NewLineRenderChildCarriesThePoints) {
    struct Case {
        const char* accuracy;
        int points;
    };
    // The values are text because they are pasted into the scene JSON. With -1 the child and its
    // renderer are still made, only without points.
    const Case cases[] = {{"100", 101}, {"2.5", 3}, {"0", 1}, {"-1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        RestartInFolder();
        SplineDrawer* d = Load(
            std::string(
                R"("m_spline": "@rail", "m_lineCurve": [[0, 0.2, 0, 0], [1, 0.4, 0, 0]], "m_accuracy": )") +
            c.accuracy);
        ASSERT_TRUE(d);
        Frames(1);
        LineRenderer* lr = d->LineRender();
        ASSERT_NE(lr, nullptr);
        EXPECT_EQ(lr->GetGameObject()->Name(), "LineRender");
        EXPECT_EQ(lr->GetTransform()->Parent(), d->GetTransform());
        ASSERT_EQ(lr->PositionCount(), c.points);
        // Parameters 0, 0.4 and 0.8 give x = 0, 1.2 and 2.4. The line stops short of the spline's
        // end at 3, as no extra sample is added there.
        if (c.points == 3) {
            ExpectNear(lr->GetPosition(0), Vector3(0, 2, 0));
            ExpectNear(lr->GetPosition(1), Vector3(1.2f, 2, 0));
            ExpectNear(lr->GetPosition(2), Vector3(2.4f, 2, 0));
        }
        // The width curve's second key, at 1, has the value 0.4, which shows that m_lineCurve
        // reached the renderer.
        EXPECT_NEAR(lr->WidthCurve().Evaluate(1.0f), 0.4f, 1e-6f);
        EXPECT_EQ(lr->GetMaterial(), nullptr) << "no material was set";
    }
}

TEST_F(SplineDrawerTest, MaterialAndTemplate) {
    SplineDrawer* d = Load(R"("m_spline": "@rail", "m_lineMat": "Yellow.json", "m_accuracy": 4)");
    ASSERT_TRUE(d);
    Frames(1);
    ASSERT_TRUE(d->LineRender());
    ASSERT_TRUE(d->LineRender()->GetMaterial());
    EXPECT_EQ(d->LineRender()->GetMaterial()->AssetPath(), "Yellow.json");

    // A template's line renderer gets the points and keeps its own look.
    RestartInFolder();
    d = Load(
        R"("m_spline": "@rail", "m_lineRenderTemplate": "templates/Line.json", "m_lineMat": "Yellow.json", "m_accuracy": 4)");
    Frames(1);
    ASSERT_TRUE(d->LineRender());
    EXPECT_EQ(d->LineRender()->GetGameObject()->Name(), "FancyLine");
    // Accuracy 4 steps by 0.25, which float holds exactly, so the samples are 0, 0.25, 0.5, 0.75
    // and 1.
    EXPECT_EQ(d->LineRender()->PositionCount(), 5);
    EXPECT_FLOAT_EQ(d->LineRender()->m_widthMultiplier, 0.3f);
    // m_lineMat is set in this scene too, but it applies only to a line the drawer builds itself.
    EXPECT_EQ(d->LineRender()->GetMaterial(), nullptr);

    // A template without one draws nothing, quietly.
    RestartInFolder();
    LogCapture log;
    d = Load(
        R"("m_spline": "@rail", "m_lineRenderTemplate": "templates/Empty.json", "m_updateInRealtime": true)");
    Frames(3);
    EXPECT_EQ(d->LineRender(), nullptr);
    // Realtime updating is on, so several frames also show that the template is not instantiated
    // again when no renderer was found in it.
    EXPECT_EQ(d->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SplineDrawerTest, ResamplesEveryPhysicsStepOnlyInRealtime) {
    for (bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "realtime" : "once");
        RestartInFolder();
        SplineDrawer* d =
            Load(std::string(R"("m_spline": "@rail", "m_accuracy": 3, "m_updateInRealtime": )") +
                 (realtime ? "true" : "false"));
        ASSERT_TRUE(d);
        Frames(1);
        // The line has to exist before the spline is changed; otherwise its first sampling could
        // already include the new end and both cases would read 7.
        ASSERT_TRUE(d->LineRender());
        Spline* rail = Get<Spline>("Rail");
        rail->SetControlPoint(3, Vector3(3, 7, 0));  // world space: lifts the end by 5
        Frames(2, 0.02f);
        // Accuracy 3 gives four samples, so index 3 is the end of the spline, the point that was
        // lifted from y = 2 to y = 7.
        const float endY = d->LineRender()->GetPosition(3).y;
        EXPECT_NEAR(endY, realtime ? 7.0f : 2.0f, 1e-4f);
    }
}

TEST_F(SplineDrawerTest, MissingSplineIsReported) {
    LogCapture log;
    SplineDrawer* d = Load(R"("m_accuracy": 10, "m_updateInRealtime": true)");
    ASSERT_TRUE(d);
    Frames(3);
    // One error after three frames with realtime updating on: the missing spline is reported once
    // and not at every step.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].message, "Spline is null");
    EXPECT_EQ(log.Entries()[0].context, "Drawer");
    EXPECT_EQ(d->LineRender(), nullptr);
}

TEST_F(SplineDrawerTest, PatternDrawerDrawsEachPositionPath) {
    LoadScene(R"({"objects": [{"name": "Slider", "components": [
      {"type": "PatternDrawer", "m_lineCurve": [[0, 0.1, 0, 0], [1, 0.1, 0, 0]]},
      {"type": "PatternMovement", "m_type": "POSITION", "m_initial": [0, 1, 0], "m_end": [4, 1, 0], "m_duration": 1},
      {"type": "PatternMovement", "m_type": "ROTATION", "m_end": [0, 90, 0], "m_duration": 1},
      {"type": "PatternMovement", "m_type": "POSITION", "m_initial": [4, 1, 0], "m_end": [4, 1, 3], "m_duration": 1}]}]})");
    auto* drawer = Get<TBGameplay::PatternDrawer>("Slider");
    ASSERT_TRUE(drawer);
    Frames(1);
    ASSERT_EQ(drawer->Lines().size(), 2u);
    const LineRenderer* first = drawer->Lines()[0].Get();
    const LineRenderer* second = drawer->Lines()[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetGameObject()->Name(), "LineRender");
    ASSERT_EQ(first->PositionCount(), 2);
    // A tolerance of 0 demands the exact m_initial and m_end values.
    ExpectNear(first->GetPosition(0), Vector3(0, 1, 0), 0);
    ExpectNear(first->GetPosition(1), Vector3(4, 1, 0), 0);
    ExpectNear(second->GetPosition(1), Vector3(4, 1, 3), 0);
    EXPECT_NEAR(second->WidthCurve().Evaluate(0.5f), 0.1f, 1e-6f);
}
