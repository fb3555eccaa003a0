#include "CourseFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/course/Spline.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using TBGameplay::Spline;
using Mode = Spline::BezierControlPointMode;

namespace {

// Two straight curves along local x, 0→1 then 1→4, on an object moved and turned 90° about up
// (local +x becomes world −z).
const char* TWO_CURVES =
    R"({"objects": [{"name": "Path", "position": [10, 0, 0], "rotation": [0, 90, 0],
  "components": [{"type": "Spline", "m_isInWorldSpace": true, "m_distributedEvaluation": true,
    "m_points": [[0,0,0], [0.3333333,0,0], [0.6666667,0,0], [1,0,0], [2,0,0], [3,0,0], [4,0,0]],
    "m_modes": ["Free", "Mirrored", "Free"], "m_directionColour": [1, 0, 0, 1], "m_stepsPerCurve": 4}]}]})";

}  // namespace

class SplineTest : public CourseTest {};

TEST_F(SplineTest, LoadsFromAScene) {
    LoadScene(TWO_CURVES);
    Spline* s = Get<Spline>("Path");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ControlPointCount(), 7);
    EXPECT_EQ(s->CurveCount(), 2);
    EXPECT_EQ(s->GetControlPointMode(3), Mode::Mirrored);
    EXPECT_EQ(s->GetControlPointMode(1), Mode::Free);
    EXPECT_TRUE(s->IsInWorldSpace());
    EXPECT_EQ(s->GetDirectionStepSize(), 4);
    EXPECT_EQ(s->GetDirectionColour(), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(s->GetDirectionScale(), 0.5f);
    // The shares were worked out on creation.
    ASSERT_EQ(s->SegmentDistribution().size(), 2u);
    EXPECT_NEAR(s->SegmentDistribution()[0], 0.25f, 1e-4f);
}

TEST_F(SplineTest, WorldSpaceAnswersAndLocalStorage) {
    LoadScene(TWO_CURVES);
    Spline* s = Get<Spline>("Path");
    ASSERT_TRUE(s);
    // A quarter of the length is the end of the short curve: local (1,0,0), world (10,0,−1).
    ExpectNear(s->GetPoint(0.25f), Vector3(10, 0, -1), 1e-3f);
    ExpectNear(s->GetPoint(1.0f), Vector3(10, 0, -4));
    ExpectNear(s->GetPointInternal(1.0f, false), Vector3(4, 0, 0));
    ExpectNear(s->GetControlPoint(6), Vector3(4, 0, 0), 0);
    // The tangent turns with the object, so it points along the world path.
    ExpectNear(engine::Vec::Normalized(s->GetVelocity(0.7f)), Vector3(0, 0, -1));
    // Lengths stay local and raw.
    EXPECT_NEAR(s->GetLengthApproximately(0, 1, 100), 4.0f, 1e-3f);
    // The closest point is a world position with its arc-length fraction.
    float t = -5;
    const Vector3 found = s->FindClosestPoint(Vector3(12, 3, -2), t, 100);
    ExpectNear(found, Vector3(10, 0, -2), 0.05f);
    EXPECT_NEAR(t, 0.5f, 0.011f);
    // Setting a point takes world space and stores local.
    s->SetControlPoint(6, Vector3(10, 1, -5));
    ExpectNear(s->GetControlPoint(6), Vector3(5, 1, 0));
    ExpectNear(s->GetControlPoint(5), Vector3(4, 1, 0));  // the handle came along
}

TEST_F(SplineTest, LocalSpaceIgnoresTheTransform) {
    LoadScene(TWO_CURVES);
    Spline* s = Get<Spline>("Path");
    ASSERT_TRUE(s);
    s->SetIsInWorldSpace(false);
    s->SetDistributedEvaluation(false);
    ExpectNear(s->GetPoint(0.5f), Vector3(1, 0, 0));
    ExpectNear(engine::Vec::Normalized(s->GetVelocity(0.7f)), Vector3(1, 0, 0));
    s->SetControlPoint(3, Vector3(1, 2, 0));
    ExpectNear(s->GetControlPoint(3), Vector3(1, 2, 0), 0);
}

TEST_F(SplineTest, ClosingAWorldSpaceLoopUsesTheStoredFirstPoint) {
    LoadScene(TWO_CURVES);
    Spline* s = Get<Spline>("Path");
    ASSERT_TRUE(s);
    const Vector3 first = s->GetControlPoint(0);
    s->SetLoop(true);
    EXPECT_TRUE(s->Loop());
    ExpectNear(s->GetControlPoint(0), first, 0);
    ExpectNear(s->GetControlPoint(6), first, 0);
    EXPECT_EQ(s->GetControlPointMode(6), Mode::Free);
}

TEST_F(SplineTest, AddedInCodeStartsAsTheResetLine) {
    engine::GameObject* go = engine::GameObject::Create("Fresh");
    Spline* s = go->AddComponent<Spline>();
    EXPECT_EQ(s->ControlPointCount(), 4);
    ExpectNear(s->GetPointInternal(0.5f, false), Vector3(2.5f, 0, 0));
    ExpectNear(s->GetPoint(-1.0f), Vector3(1, 0, 0), 0);
    ExpectNear(s->GetPoint(2.0f), Vector3(4, 0, 0), 0);
    // Editing does not recompute the shares; CalculateDistribution does.
    s->AddPointAtIndex(1);
    EXPECT_EQ(s->CurveCount(), 2);
    EXPECT_EQ(s->SegmentDistribution().size(), 1u);
    s->CalculateDistribution();
    EXPECT_EQ(s->SegmentDistribution().size(), 2u);
}

TEST_F(SplineTest, BrokenPointAndModeListsAreReportedAndSafe) {
    LogCapture log;
    LoadScene(R"({"objects": [
      {"name": "Stub", "components": [{"type": "Spline", "m_points": [[1,2,3], [4,5,6]]}]},
      {"name": "Ragged", "components": [{"type": "Spline", "m_modes": ["Mirrored"],
        "m_points": [[0,0,0], [1,1,0], [2,1,0], [3,0,0], [4,-3,0], [5,0,0], [6,0,0], [7,0,0], [8,0,0]]}]}]})");
    EXPECT_TRUE(log.Contains("a curve needs 4", LogLevel::Error));
    EXPECT_TRUE(log.Contains("m_modes has 1 entries for 3 anchors", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("belong to no curve", LogLevel::Warning));
    Spline* stub = Get<Spline>("Stub");
    Spline* ragged = Get<Spline>("Ragged");
    ASSERT_TRUE(stub && ragged);
    ExpectNear(stub->GetPoint(0.5f), Vector3(1, 2, 3), 0);
    // The modes were filled in, so editing the last anchor's handle reads a real mode.
    EXPECT_EQ(ragged->GetControlPointMode(6), Mode::Free);
    ragged->SetControlPointMode(2, Mode::Mirrored);
    ExpectNear(ragged->GetControlPoint(4), Vector3(4, -1, 0));
}

TEST_F(SplineTest, UnknownModeNameNamesTheField) {
    try {
        LoadScene(
            R"({"objects": [{"name": "P", "components": [{"type": "Spline", "m_modes": ["Smooth"]}]}]})");
        FAIL() << "a bad mode loaded";
    } catch (const engine::SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("m_modes"), std::string::npos) << e.what();
    }
}

TEST_F(SplineTest, PointDirectionIsTheTangentWhereGetPointIs) {
    // A short straight curve, then a long bend: with arc-length evaluation the raw parameter of
    // a point differs from its fraction, and the direction must follow the point.
    LoadScene(
        R"({"objects": [{"name": "Bend", "components": [{"type": "Spline", "m_distributedEvaluation": true,
        "m_points": [[0,0,0], [0.3333,0,0], [0.6667,0,0], [1,0,0], [3,0,0], [5,0,2], [5,0,5]],
        "m_modes": ["Free", "Free", "Free"]}]}]})");
    Spline* s = Get<Spline>("Bend");
    ASSERT_TRUE(s);
    bool rawDiffers = false;
    for (float t : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
        const Vector3 byPoints =
            engine::Vec::Normalized(s->GetPoint(t + 1e-3f) - s->GetPoint(t - 1e-3f));
        EXPECT_GT(engine::Vec::Dot(s->GetPointDirection(t), byPoints), 0.9999f) << t;
        rawDiffers |=
            engine::Vec::Dot(engine::Vec::Normalized(s->GetVelocity(t)), byPoints) < 0.99f;
    }
    EXPECT_TRUE(rawDiffers) << "the case should tell the raw tangent from the point's";
    s->SetDistributedEvaluation(false);
    EXPECT_EQ(s->RawParameter(0.3f), 0.3f);
}
