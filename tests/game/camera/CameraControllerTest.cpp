// The race camera's glides: skew and tilt between the start-screen and in-game poses, the follow
// offset's moves and snaps, the leg-length offsets, and the course's camera movers.
#include <gtest/gtest.h>

#include "../race/RaceFixture.h"
#include "TestMath.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraMover.h"

using namespace engine;

TEST_F(RaceTest, SkewAndTiltGlideToTheGamePose) {
    LoadRace();
    CameraController* camera = CameraController::Instance();
    camera->SetSkewForStartScreen();
    EXPECT_FLOAT_EQ(camera->Skew(), 1.0f);
    EXPECT_FLOAT_EQ(camera->Tilt(), -4.0f);
    camera->MoveSkewForGame();
    // Halfway in time is halfway in value: the glide speeds up and brakes alike.
    Seconds(0.67f);
    EXPECT_NEAR(camera->Skew(), 3.25f, 0.15f);
    Seconds(0.75f);  // 1.42 s: arrived and at rest
    const float skew = camera->Skew();
    EXPECT_NEAR(skew, 5.5f, 0.2f);
    EXPECT_LT(camera->Tilt(), 2.0f - 0.3f) << "tilt takes about 2.83 s";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(camera->Skew(), skew);
    Seconds(1.0f);  // 2.92 s
    EXPECT_NEAR(camera->Tilt(), 2.0f, 0.2f);
    // The real camera below the rig carries them as its local rotation.
    Vector3 euler = camera->m_camera->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(euler.y, camera->Skew(), 0.05f);
    EXPECT_NEAR(euler.x, camera->Tilt(), 0.05f);
}

TEST_F(RaceTest, ResetSnapsTheOffsetBackMidGlide) {
    LoadRace();
    CameraController* camera = CameraController::Instance();
    VirtualCamera* vcam = camera->m_virtualCamera.Get();
    camera->PlayAnimation("race");  // no animated offset on top
    Frames(1);
    const Vector3 original = camera->OriginalCameraOffset();
    camera->MoveToCameraOffset(original + Vector3(0, 200, 0));
    Seconds(0.5f);
    EXPECT_GT(vcam->FollowOffset().y, original.y + 1.0f);
    camera->ResetCamera();
    EXPECT_NEAR(vcam->FollowOffset().y, original.y, 1e-3f) << "at once";
    Seconds(1.0f);
    ExpectNear(vcam->FollowOffset(), original, 1e-3f);
}

TEST_F(RaceTest, LegLengthOffsets) {
    ExpectNear(CameraController::OffsetForLegLength(12), {61, 35, -52});
    ExpectNear(CameraController::OffsetForLegLength(50), {79, 39.5f, -73.5f});
    ExpectNear(CameraController::OffsetForLegLength(150), {84, 104, -87});
}

TEST_F(RaceTest, CameraMoversAnswerThePlayerOnly) {
    LoadRace(1);
    StartRace();
    CameraController* camera = CameraController::Instance();
    camera->PlayAnimation("race");
    GameObject* volume = GameObject::Create("Mover");
    auto* mover = volume->AddComponent<CameraMover>();
    mover->m_position = {-50, 150, 10};
    VirtualCamera* vcam = camera->m_virtualCamera.Get();
    Seconds(0.5f);
    const Vector3 before = vcam->FollowOffset();
    EXPECT_TRUE(Controller()->MoveCamera(*volume, *Controller()->AllGiraffes()[2]));
    Seconds(2.0f);
    ExpectNear(vcam->FollowOffset(), before, 1e-3f);
    Controller()->MoveCamera(*volume, *Player());
    // The glide is integrated frame by frame and ends within a few units of its goal.
    Seconds(4.0f);
    ExpectNear(vcam->FollowOffset(), {-50, 150, 10}, 3.0f);
    mover->m_returnToDefaultPosition = true;
    Controller()->MoveCamera(*volume, *Player());
    Seconds(4.0f);
    ExpectNear(vcam->FollowOffset(), camera->OriginalCameraOffset(), 3.0f);
    mover->Move(nullptr);  // a missing racer changes nothing
}
