#include <gtest/gtest.h>

#include "TestMath.h"

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraConfiner.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class VirtualCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        m_camera = cam->AddComponent<Camera>();
        m_target = GameObject::Create("Racer")->GetTransform();
        m_rig = GameObject::Create("Rig")->AddComponent<VirtualCamera>();
        m_rig->SetFollow(m_target);
        m_rig->SetLookAt(m_target);
        m_rig->SetFollowOffset({0, 5, -10});
    }
    Camera* m_camera = nullptr;
    Transform* m_target = nullptr;
    VirtualCamera* m_rig = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, HoldsTheCameraAtTheFollowOffsetAndAimsAtTheTarget) {
    m_target->SetPosition({3, 0, 4});
    Frames(1);
    Transform* cam = m_camera->GetTransform();
    ExpectNear(cam->Position(), Vector3(3, 5, -6), 1e-3f);
    ExpectNear(cam->Forward(), Vec::Normalized(Vector3(0, -5, 10)), 1e-3f);
    // The game moves the offset every frame; without damping the camera keeps up exactly.
    m_rig->SetFollowOffset({2, 3, -4});
    m_target->SetPosition({10, 0, 0});
    Frames(1);
    ExpectNear(cam->Position(), Vector3(12, 3, -4), 1e-3f);
}

TEST_F(VirtualCameraTest, DampingClosesMostOfTheGapInTheDampingTime) {
    m_rig->m_damping = Vector3(0.5f, 0.0f, 0.5f);
    Frames(1);  // the first frame cuts to the goal
    m_target->SetPosition({10, 0, 0});
    Frames(1);
    const float afterOne = m_camera->GetTransform()->Position().x;
    EXPECT_GT(afterOne, 0.5f);
    EXPECT_LT(afterOne, 9.0f);
    Frames(29);  // 0.5 s in all: 99% of the gap is closed, independent of the frame rate
    EXPECT_NEAR(m_camera->GetTransform()->Position().x, 9.9f, 0.05f);
    EXPECT_NEAR(m_camera->GetTransform()->Position().y, 5.0f, 1e-4f);  // y undamped
}

TEST_F(VirtualCameraTest, BindingModesMeasureTheOffsetInTheirFrame) {
    struct Case {
        FollowBinding mode;
        Vector3 expected;  // camera position with the target at the origin turned 90° about up
    };
    // A 90° turn about up takes +Z to +X and −Z to −X.
    const Case cases[] = {{FollowBinding::WorldSpace, {0, 5, -10}},
                          {FollowBinding::LockToTargetWithWorldUp, {-10, 5, 0}},
                          {FollowBinding::LockToTarget, {-10, 5, 0}}};
    for (const Case& c : cases) {
        m_rig->m_bindingMode = c.mode;
        m_rig->SnapToTarget();
        m_target->SetRotation(Quat::Euler(0, 90, 0));
        Frames(1);
        ExpectNear(m_camera->GetTransform()->Position(), c.expected, 1e-3f);
    }
}

TEST_F(VirtualCameraTest, HighestPriorityRigDrivesTheBrainAndTheConfinerHoldsIt) {
    // A brain on a rig object above the camera: the camera's own local turn (tilt) survives.
    GameObject* rigRoot = GameObject::Create("CameraRig");
    rigRoot->AddComponent<CameraBrain>();
    m_camera->GetTransform()->SetParent(rigRoot->GetTransform(), false);
    m_camera->GetTransform()->SetLocalRotation(Quat::Euler(2, 0, 0));

    auto* other = GameObject::Create("Other")->AddComponent<VirtualCamera>();
    other->SetFollow(m_target);
    other->SetFollowOffset({0, 50, 0});
    other->m_priority = 20;
    Frames(1);
    ExpectNear(rigRoot->GetTransform()->Position(), Vector3(0, 50, 0), 1e-3f);
    EXPECT_NEAR(Quat::Angle(m_camera->GetTransform()->LocalRotation(), Quat::Euler(2, 0, 0)), 0.0f,
                1e-3f);

    other->GetGameObject()->SetActive(false);
    GameObject* box = GameObject::Create("Bounds");
    auto* confiner = box->AddComponent<CameraConfiner>();
    confiner->m_size = Vector3(100, 6, 100);  // y within ±3
    m_rig->m_confiner = confiner;
    Frames(1);
    ExpectNear(rigRoot->GetTransform()->Position(), Vector3(0, 3, -10), 1e-3f);
    box->SetActive(false);  // the race switches the confiner off on the start screen
    Frames(1);
    ExpectNear(rigRoot->GetTransform()->Position(), Vector3(0, 5, -10), 1e-3f);
}

TEST_F(VirtualCameraTest, MissingTargetsLeaveTheRigWhereItIs) {
    m_rig->GetTransform()->SetPosition({1, 2, 3});
    m_rig->GetTransform()->SetRotation(Quat::Euler(10, 20, 0));
    Engine::DestroyImmediate(m_target->GetGameObject());
    Frames(1);
    EXPECT_EQ(m_rig->Follow(), nullptr);
    ExpectNear(m_camera->GetTransform()->Position(), Vector3(1, 2, 3), 1e-3f);
}

TEST_F(VirtualCameraTest, ScreenPointsRoundTripThroughTheCamera) {
    Input::SetScreenSize({540, 960});
    m_camera->GetTransform()->SetPositionAndRotation({0, 0, 0}, Quat::LookRotation(Vec::Right));
    m_rig->SetEnabled(false);
    // Looking along +X, world −Z is on the right of the screen.
    EXPECT_GT(m_camera->WorldToScreenPoint({10, 0, -2}).x, 270.0f);
    Vector3 s = m_camera->WorldToScreenPoint({10, 1, -2});
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    Ray ray = m_camera->ScreenPointToRay({s.x, s.y});
    ExpectNear(ray.GetPoint(Vec::Distance(ray.origin, Vector3(10, 1, -2))), Vector3(10, 1, -2),
               1e-2f);
}
