#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraAutoFit.h"
#include "game/camera/CameraShake.h"

using namespace engine;

namespace {
class CameraShakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Rig");
        go->GetTransform()->SetLocalPosition(m_home);
        m_shake = go->AddComponent<CameraShake>();
        Frames(1);  // first frame: idle
    }
    float Offset() const { return Vec::Distance(m_shake->GetTransform()->LocalPosition(), m_home); }
    // Away from the origin, so a shake that ended at zero instead of at its start position would
    // be noticed.
    const Vector3 m_home{3, 4, 5};
    CameraShake* m_shake = nullptr;
};
}  // namespace

TEST_F(CameraShakeTest, DecaysToTheStartPosition) {
    m_shake->Shake(0.5f, 0.6f);
    Frames(1);
    EXPECT_NEAR(Offset(), 0.5f, 1e-4f) << "the first frame shakes at full strength";
    // 16 frames have now run. With a linear fade the last one started with 0.35 s of 0.6 s left, a
    // strength of about 0.29, below the limit of 0.375.
    Frames(15);
    EXPECT_LT(Offset(), 0.5f * 0.75f);
    EXPECT_GT(Offset(), 0.0f);
    // 46 frames are about 0.77 s, past the 0.6 s of the shake. The position must then match
    // exactly, so no remainder of the offsets may stay behind.
    Frames(30);
    EXPECT_FALSE(m_shake->IsShaking());
    EXPECT_EQ(m_shake->GetTransform()->LocalPosition(), m_home);
}

TEST_F(CameraShakeTest, OnlyAStrongerShakeReplacesTheRunningOne) {
    m_shake->Shake(0.5f, 0.6f);
    Frames(18);  // 0.3 s: the running shake is at half strength, 0.25
    m_shake->Shake(0.2f, 0.6f);
    // `intensity` holds the starting strength and does not fade itself; the 0.25 comes from
    // scaling it by the time left.
    EXPECT_FLOAT_EQ(m_shake->intensity, 0.5f) << "weaker than 0.25: ignored";
    // 0.3 is below the first shake's 0.5 but above its present 0.25, so it takes over with a full
    // new duration.
    m_shake->Shake(0.3f, 0.6f);
    EXPECT_FLOAT_EQ(m_shake->intensity, 0.3f);
    EXPECT_FLOAT_EQ(m_shake->timeLeft, 0.6f);
    EXPECT_FLOAT_EQ(m_shake->totalTime, 0.6f);
}

TEST_F(CameraShakeTest, ANewShakeCentresOnWhereTheTransformIsThen) {
    m_shake->Shake(0.5f, 0.2f);
    // 20 frames are about 0.33 s, enough for the 0.2 s shake to end before the transform is moved.
    Frames(20);
    ASSERT_FALSE(m_shake->IsShaking());
    const Vector3 moved{10, 0, 0};
    m_shake->GetTransform()->SetLocalPosition(moved);
    m_shake->Shake();  // the component's own values
    Frames(40);
    EXPECT_EQ(m_shake->GetTransform()->LocalPosition(), moved);
}

TEST(CameraAutoFit, FillsEveryScreenShape) {
    // Tall phones, 9:16, tablets, square and landscape windows: no bands anywhere.
    // (9:16 is a hair wider than the target: bands would be a black seam at the edges.)
    for (Vector2 screen :
         {Vector2(360, 840), Vector2(540, 960), Vector2(1080, 1920), Vector2(1440, 1920),
          Vector2(800, 800), Vector2(960, 540), Vector2(2560, 1080)})
        EXPECT_EQ(TBGameplay::CameraAutoFit::FittedRect(screen.x, screen.y), Vector4(0, 0, 1, 1))
            << screen.x << "x" << screen.y;
}

TEST_F(CameraShakeTest, AutoFitFillsATallScreenAndKeepsTheTargetsWidth) {
    // A point on the side edge of the picture at the target aspect stays on the side edge of a
    // taller screen, and the picture reaches further above and below.
    for (Vector2 screen : {Vector2(720, 1560), Vector2(500, 1000), Vector2(1080, 1920)}) {
        Input::SetScreenSize(screen);
        GameObject* go = GameObject::Create("Camera");
        auto* camera = go->AddComponent<Camera>();
        camera->m_fieldOfView = 50.0f;
        camera->m_rect = TBGameplay::CameraAutoFit::FittedRect(screen.x, screen.y);
        camera->m_keepWidthOfAspect = TBGameplay::CameraAutoFit::TARGET_ASPECT;
        // Half of the 50 degree view angle is 25 degrees, and its tangent is the half height at
        // depth 1. Times the aspect it gives the half width, and the point below scales that to
        // depth 10.
        const float halfWidth =
            std::tan(25.0f * Mathf::Deg2Rad) * TBGameplay::CameraAutoFit::TARGET_ASPECT;
        const Vector3 edge = camera->WorldToViewportPoint(Vector3(halfWidth * 10.0f, 0, 10.0f));
        const float aspect = screen.x / screen.y;
        // 720x1560 (0.46) and 500x1000 (0.5) come this way. 1080x1920 (0.5625) is wider than the
        // target and takes the other branch.
        if (aspect < TBGameplay::CameraAutoFit::TARGET_ASPECT) {
            EXPECT_NEAR(edge.x, 1.0f, 1e-3f) << screen.x << "x" << screen.y;
            EXPECT_GT(camera->EffectiveFieldOfView(), 50.0f);
            EXPECT_EQ(camera->m_rect, Vector4(0, 0, 1, 1));
        } else {
            EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), 50.0f) << "wide enough: as designed";
        }
    }
}

TEST_F(CameraShakeTest, AutoFitSetsTheCameraViewportOnItsFirstFrameAndAgainOnAResize) {
    Input::SetScreenSize({500, 1000});
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    go->AddComponent<TBGameplay::CameraAutoFit>();
    Frames(1);
    EXPECT_EQ(camera->m_rect, Vector4(0, 0, 1, 1)) << "a tall screen is filled";
    EXPECT_GT(camera->EffectiveFieldOfView(), camera->m_fieldOfView);
    // A window turned to landscape is filled too, with the designed field of view: the view
    // widens at the sides.
    Input::SetScreenSize({960, 540});
    Frames(1);
    EXPECT_EQ(camera->m_rect, Vector4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), camera->m_fieldOfView);
}

TEST_F(CameraShakeTest, ShakingLeavesTheGamesRandomSequenceAlone) {
    Random::InitState(42);
    // Braced values are evaluated left to right, so these are the first and second draws after the
    // seed. Seeding again replays them, and a single draw by the shake from this generator would
    // shift the sequence.
    const uint32_t untouched[] = {Random::NextBits(), Random::NextBits()};
    Random::InitState(42);
    m_shake->Shake(0.5f, 0.6f);
    Frames(20);
    EXPECT_EQ(Random::NextBits(), untouched[0]);
    EXPECT_EQ(Random::NextBits(), untouched[1]);
}
