#include "game/race/LevelUpScreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/UIAnimator.h"
#include "game/course/Track.h"
#include "game/progression/LiveryManager.h"
#include "game/race/GameController.h"
#include "game/racer/Giraffe.h"
#include "game/racer/SimpleIKSolver.h"

using namespace engine;

void LevelUpScreen::Reflect(TypeBuilder<LevelUpScreen>& t) {
    ENGINE_FIELD(t, carContainer);
    ENGINE_FIELD(t, m_title);
    ENGINE_FIELD(t, m_displayDistance);
    ENGINE_FIELD(t, m_displayDrop);
    t.Method("PressedUnlockAnim", &LevelUpScreen::PressedUnlockAnim);
}

void LevelUpScreen::Init(std::function<void()> callback) {
    m_callback = std::move(callback);
}

void LevelUpScreen::Awake() {
    s_live = Ref<LevelUpScreen>(this);
    m_uiAnimator = GetGameObject()->GetComponent<TBCore::UI::UIAnimator>();
    if (auto* animator = m_uiAnimator.Get())
        animator->PlayAnimation(ANIM_CHAMPCOMPLETE, {}, 0.0f, false);
    else
        Log::Error("the level-up screen has no UIAnimator", Name());
}

void LevelUpScreen::Start() {
    GameController* controller = GameController::Instance();
    Transform* container = carContainer.Get();
    Result<GameObject*> spawned = controller && controller->GiraffeTemplate() && container
                                      ? TryInstantiate(*controller->GiraffeTemplate(), container)
                                      : Result<GameObject*>::Fail("");
    if (spawned) {
        GameObject* shown = *spawned;
        m_giraffe = shown;
        shown->GetTransform()->SetLocalPosition(Vec::Zero);
        shown->GetTransform()->SetLocalScale(Vector3(DISPLAY_SCALE));
        if (auto* rb = shown->GetComponent<Rigidbody>())
            rb->SetIsKinematic(true);
        if (auto* giraffe = shown->GetComponent<Giraffe>())
            giraffe->SetEnabled(false);
    } else if (spawned.Error().empty()) {  // a broken template was reported already
        Log::Error("no racer to show: the race controller, its template or carContainer is missing",
                   Name());
    }
    for (SimpleIKSolver* ik : GetGameObject()->GetComponentsInChildren<SimpleIKSolver>(true))
        ik->SetEnabled(false);

    LiveryManager* livery = LiveryManager::Instance();
    int index = LiveryManager::GetCurrentLiveryIndex();
    if (Text* title = m_title.Get(); title && livery)
        title->SetText(livery->GetLiveryName(index));
    if (GameObject* shown = m_giraffe.Get()) {
        if (auto* giraffe = shown->GetComponent<Giraffe>()) {
            if (livery)
                livery->SetGiraffeLivery(index, *giraffe);
            giraffe->SetZScaleOfAllLegs();
        }
    }
    if (Track* track = Track::Instance())
        track->ClearAllBubbleEffects();
    m_shadowDistance = QualitySettings::ShadowDistance();
    QualitySettings::SetShadowDistance(DISPLAY_SHADOW_DISTANCE);
    m_shadowChanged = true;
    LateUpdate();
}

void LevelUpScreen::LateUpdate() {
    // The screen is an overlay; the racer it presents stands in the world just in front of the
    // camera, facing it.
    Transform* container = carContainer.Get();
    Camera* camera = Camera::Main();
    if (!container || !camera)
        return;
    Transform* eye = camera->GetTransform();
    Vector3 at = eye->Position() + eye->Forward() * m_displayDistance - eye->Up() * m_displayDrop;
    Vector3 toCamera = eye->Position() - at;
    toCamera.y = 0.0f;
    // The racer faces along its local +X (its heading 0), so turn +X toward the camera.
    float yaw = std::atan2(-toCamera.z, toCamera.x) * Mathf::Rad2Deg;
    container->SetPositionAndRotation(at, Quat::Euler(0.0f, yaw + 30.0f, 0.0f));
}

void LevelUpScreen::PressedUnlockAnim() {
    if (auto* animator = m_uiAnimator.Get())
        animator->PlayAnimation(
            ANIM_CHAMPCOMPLETEOUTRO, [this] { OnOutroFinished(); }, 0.0f, false);
}

void LevelUpScreen::OnOutroFinished() {
    if (!m_callback)
        return;
    if (m_shadowChanged)
        QualitySettings::SetShadowDistance(m_shadowDistance);
    m_shadowChanged = false;
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    Engine::Destroy(GetGameObject());
    callback();
}

ENGINE_REGISTER_COMPONENT(LevelUpScreen);
