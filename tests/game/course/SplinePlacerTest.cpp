/*
 * Checks how the placer lays copies of a template along a spline. PlacementParameters is tested
 * alone as pure arithmetic; the other tests build a small scene of a rail and a placer through
 * Load, run one frame, then read Placed() and the captured log. The rail's control points are
 * evenly spaced, so its curve is linear in t and GetPoint(t) lies 3t along it, which keeps
 * expected positions easy to work out.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AssetFolderTest.h"
#include "CourseFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/course/Spline.h"
#include "game/course/SplinePlacer.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using TBGameplay::Spline;
using TBGameplay::SplinePlacer;

class SplinePlacerTest : public AssetFolderTestOf<CourseTest> {
protected:
    // Marker.json is written once per test. Tests that call RestartInFolder for each case don't
    // write it again, so it has to outlast the restart.
    void SetUp() override {
        AssetFolderTestOf<CourseTest>::SetUp();
        Write("templates/Marker.json",
              R"({"objects": [{"name": "Marker", "scale": [0.5, 0.5, 0.5]}]})");
    }
    // A world-space spline from (0,0,0) to (3,0,0) on an object at (0,0,0) turned by `yaw`
    // degrees, and a placer with the given fields.
    SplinePlacer* Load(const std::string& placerFields, float yaw = 0) {
        // placerFields is pasted in after a comma, so it must hold at least one field and no
        // trailing comma. The placer stands at z = 7, off the rail, so a copy placed relative to
        // it instead of in world space would miss by 7.
        LoadScene(R"({"objects": [
          {"name": "Rail", "rotation": [0, )" +
                  std::to_string(yaw) + R"(, 0], "components": [{"type": "Spline", "id": "rail",
            "m_isInWorldSpace": true, "m_points": [[0,0,0], [1,0,0], [2,0,0], [3,0,0]], "m_modes": ["Free", "Free"]}]},
          {"name": "Placer", "position": [0, 0, 7], "components": [{"type": "SplinePlacer", )" +
                  placerFields + "}]}]}");
        return Get<SplinePlacer>("Placer");
    }
};

TEST_F(SplinePlacerTest, PlacementParameters) {
    struct Case {
        float density;
        std::vector<float> params;
    };
    // Copies sit at i / density for as long as that stays below 1. Density 3.5 gives 0, 0.286,
    // 0.571 and 0.857, since 4 / 3.5 is past the end; 0.25 leaves just the start. NaN needs its
    // own case because it fails every ordered comparison, so a plain "density <= 0" test would let
    // it through.
    const Case cases[] = {
        {3.0f, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}},
        {3.5f, {0.0f, 1.0f / 3.5f, 2.0f / 3.5f, 3.0f / 3.5f}},
        {1.0f, {0.0f}},
        {0.25f, {0.0f}},
        {0.0f, {}},
        {-2.0f, {}},
        {NAN, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = SplinePlacer::PlacementParameters(c.density);
        // Must stop on a mismatch, as the loop indexes c.params by the size of got.
        ASSERT_EQ(got.size(), c.params.size()) << c.density;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.params[i], 1e-6f) << c.density;
    }
    // Adding up a rounded 0.01 can end just under 1 and yield a 101st copy.
    EXPECT_EQ(SplinePlacer::PlacementParameters(100.0f).size(), 100u) << "no copy at t = 1";
}

TEST_F(SplinePlacerTest, StrewsCopiesAlongTheSplineUnderThePlacer) {
    struct Case {
        const char* density;
        int copies;
    };
    const Case cases[] = {{"3", 3}, {"3.5", 4}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        RestartInFolder();
        // Opened before Load, so errors raised while loading count too.
        LogCapture log;
        SplinePlacer* p = Load(
            std::string(
                R"("m_spline": "@rail", "m_objectToSpawn": "templates/Marker.json", "m_density": )") +
            c.density);
        ASSERT_TRUE(p);
        Frames(1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_EQ(int(p->Placed().size()), c.copies);
        EXPECT_EQ(p->GetTransform()->ChildCount(), c.copies);
        const std::vector<float> params = SplinePlacer::PlacementParameters(std::stof(c.density));
        const Spline* rail = Get<Spline>("Rail");
        for (int i = 0; i < c.copies; ++i) {
            engine::Transform* t = p->Placed()[size_t(i)]->GetTransform();
            EXPECT_EQ(t->Parent(), p->GetTransform());
            EXPECT_EQ(t->GetGameObject()->Name(), "Marker");
            ExpectNear(t->Position(), rail->GetPoint(params[size_t(i)]));
            // m_faceDirection isn't set here, so copies keep the identity rotation.
            EXPECT_LT(engine::Quat::Angle(t->Rotation(), engine::Quat::Identity()), 1e-3f);
        }
    }
}

TEST_F(SplinePlacerTest, CopiesFaceAlongTheSplineWithTheChosenUp) {
    struct Case {
        const char* direction;
        Vector3 up;
    };
    // The expected up is the placer's own axis. A roll of −90° about z takes its +x to −y, so LEFT
    // becomes +y and RIGHT −y.
    const Case cases[] = {
        {"UP", {0, 1, 0}}, {"DOWN", {0, -1, 0}}, {"LEFT", {0, 1, 0}}, {"RIGHT", {0, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        RestartInFolder();
        // The rail runs towards world −z; for LEFT and RIGHT the placer is rolled so that its right
        // points down (−y).
        SplinePlacer* p =
            Load(std::string(R"("m_spline": "@rail", "m_objectToSpawn": "templates/Marker.json",
            "m_density": 2, "m_faceDirection": true, "m_rotationDirection": ")") +
                     c.direction + "\"",
                 90);
        ASSERT_TRUE(p);
        if (std::string(c.direction) == "LEFT" || std::string(c.direction) == "RIGHT")
            p->GetTransform()->SetRotation(engine::Quat::Euler(0, 0, -90));
        Frames(1);
        // Density 2 puts copies at t = 0 and 0.5, so the facing is also checked at the very start
        // of the rail.
        ASSERT_EQ(p->Placed().size(), 2u);
        for (const auto& copy : p->Placed()) {
            ExpectNear(copy->GetTransform()->Forward(), Vector3(0, 0, -1));
            ExpectNear(copy->GetTransform()->Up(), c.up);
        }
    }
}

TEST_F(SplinePlacerTest, MissingReferencesAreReported) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each case leaves out one of the two references.
    const Case cases[] = {
        {R"("m_objectToSpawn": "templates/Marker.json")", "Spline is null"},
        {R"("m_spline": "@rail")", "Object to spawn on spline is null"},
    };
    for (const Case& c : cases) {
        RestartInFolder();
        LogCapture log;
        SplinePlacer* p = Load(c.fields);
        ASSERT_TRUE(p);
        Frames(1);
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.message;
        // Entry 0 has to be the error itself, so a warning captured earlier would fail this as
        // well.
        EXPECT_EQ(log.Entries()[0].message, c.message);
        EXPECT_EQ(log.Entries()[0].context, "Placer");
        EXPECT_TRUE(p->Placed().empty());
    }
}

// Uncut, 1e9 would ask for a billion copies. The cut is reported as a warning, and placing still
// goes ahead up to MAX_COPIES.
TEST_F(SplinePlacerTest, AnAbsurdDensityIsCut) {
    LogCapture log;
    SplinePlacer* p = Load(
        R"("m_spline": "@rail", "m_objectToSpawn": "templates/Marker.json", "m_density": 1e9)");
    ASSERT_TRUE(p);
    Frames(1);
    EXPECT_TRUE(log.Contains("m_density", LogLevel::Warning));
    EXPECT_EQ(int(p->Placed().size()), SplinePlacer::MAX_COPIES);
}
