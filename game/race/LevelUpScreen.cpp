#include "game/race/LevelUpScreen.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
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
    ENGINE_FIELD(t, m_window);
    ENGINE_FIELD(t, m_layout);
    ENGINE_FIELD(t, m_layoutHeight);
    ENGINE_FIELD(t, m_stage);
    ENGINE_FIELD(t, m_backdrop);
    ENGINE_FIELD(t, m_displayDistance);
    ENGINE_FIELD(t, m_fill);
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
        // Every body of the shown racer is held, the body's own as well as the racer's: the
        // racer moves with the camera, and a free body would tear its hip joint and drop away.
        for (Rigidbody* rb : shown->GetComponentsInChildren<Rigidbody>(true))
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
    m_shownBox = MeasureShownRacer();
    m_measured = true;
    LateUpdate();
}

Bounds LevelUpScreen::MeasureShownRacer() const {
    Bounds box;
    GameObject* shown = m_giraffe.Get();
    if (!shown)
        return box;
    Transform* root = shown->GetTransform();
    bool any = false;
    for (MeshRenderer* renderer : shown->GetComponentsInChildren<MeshRenderer>(false)) {
        auto* filter = renderer->GetGameObject()->GetComponent<MeshFilter>();
        if (!renderer->Enabled() || !filter || !filter->GetMesh())
            continue;
        const Bounds& b = filter->GetMesh()->GetBounds();
        Transform* part = renderer->GetTransform();
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                          (corner & 4) ? b.max.z : b.min.z);
            // In the racer's own units: its local scale is the screen's, not the model's.
            Vector3 p = root->InverseTransformPoint(part->TransformPoint(local));
            box.min = any ? glm::min(box.min, p) : p;
            box.max = any ? glm::max(box.max, p) : p;
            any = true;
        }
    }
    return box;
}

Rect LevelUpScreen::WindowInViewport(const Camera& camera) const {
    // The camera may draw into part of the screen only (side bands on a wide screen): the
    // window is measured across the camera's own picture, and no larger than it, while its
    // middle follows the window as it slides in and out.
    const Vector4 view = camera.PixelRect();
    RectTransform* window = m_window.Get();
    if (!window || view.z <= 0.0f || view.w <= 0.0f)
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Rect r = window->ScreenRect();
    const Vector2 middle((r.Center().x - view.x) / view.z, (r.Center().y - view.y) / view.w);
    const Vector2 size(std::min(r.width / view.z, 1.0f), std::min(r.height / view.w, 1.0f));
    return Rect(middle.x - size.x * 0.5f, middle.y - size.y * 0.5f, size.x, size.y);
}

LevelUpScreen::Framing LevelUpScreen::Frame(const Transform& eye, float fovDegrees, float aspect,
                                            const Rect& window, const Bounds& box, float distance,
                                            float fill) {
    const Vector3 right = eye.Right(), up = eye.Up(), forward = eye.Forward();
    const float viewHeight = 2.0f * distance * std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad);
    const float viewWidth = viewHeight * aspect;
    const Vector2 middle = window.Center() - Vector2(0.5f);
    const Vector3 at = eye.Position() + forward * distance + right * (middle.x * viewWidth) +
                       up * (middle.y * viewHeight);

    Framing f;
    Vector3 toCamera = eye.Position() - at;
    toCamera.y = 0.0f;
    // The racer faces along its local +X (its heading 0): +X is turned toward the camera, and a
    // little past it so that both its face and its flank show.
    const float yaw = std::atan2(-toCamera.z, toCamera.x) * Mathf::Rad2Deg;
    f.rotation = Quat::Euler(0.0f, yaw + 30.0f, 0.0f);

    // The turned box as the camera sees it: its spans across and up the view, and its middle.
    Vector3 lo(0.0f), hi(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 c((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                  (corner & 4) ? box.max.z : box.min.z);
        Vector3 w = f.rotation * c;
        Vector3 v(Vec::Dot(w, right), Vec::Dot(w, up), Vec::Dot(w, forward));
        lo = corner ? glm::min(lo, v) : v;
        hi = corner ? glm::max(hi, v) : v;
    }
    const Vector3 span = hi - lo;
    const float across = window.width * viewWidth * fill, tall = window.height * viewHeight * fill;
    f.scale =
        std::min(span.x > 1e-6f ? across / span.x : 1.0f, span.y > 1e-6f ? tall / span.y : 1.0f);
    const Vector3 mid = (lo + hi) * 0.5f;
    f.position = at - (right * mid.x + up * mid.y + forward * mid.z) * f.scale;

    // That fits the box as if seen from far away; its near side looks bigger. A few rounds of
    // the real projection bring the scale and the middle to what the window asks.
    const float tanHalf = viewHeight / (2.0f * distance);
    for (int round = 0; round < 4; ++round) {
        Vector2 seenLo(0.0f), seenHi(0.0f);
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 c((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z);
            const Vector3 w = f.position + f.rotation * c * f.scale - eye.Position();
            const float z = std::max(Vec::Dot(w, forward), 1e-3f);
            // Viewport fractions, 0..1 across the view.
            const Vector2 v(0.5f + Vec::Dot(w, right) / (2.0f * z * tanHalf * aspect),
                            0.5f + Vec::Dot(w, up) / (2.0f * z * tanHalf));
            seenLo = corner ? glm::min(seenLo, v) : v;
            seenHi = corner ? glm::max(seenHi, v) : v;
        }
        const Vector2 seen = seenHi - seenLo;
        const float grow = std::min(seen.x > 1e-6f ? window.width * fill / seen.x : 1.0f,
                                    seen.y > 1e-6f ? window.height * fill / seen.y : 1.0f);
        // Scaling about the box's middle, then sliding it across the view to the window's.
        const Vector3 middle = f.position + f.rotation * ((box.min + box.max) * 0.5f) * f.scale;
        f.position = middle + (f.position - middle) * grow;
        f.scale *= grow;
        const Vector2 off = window.Center() - (seenLo + seenHi) * 0.5f;
        f.position += right * (off.x * viewWidth) + up * (off.y * viewHeight);
    }
    return f;
}

void LevelUpScreen::FitLayout() {
    RectTransform* layout = m_layout.Get();
    auto* own = GetGameObject()->GetComponent<RectTransform>();
    if (!layout || !own || m_layoutHeight <= 0.0f)
        return;
    const Rect canvas = own->GetRect();
    const float s = canvas.height > 0.0f ? std::min(1.0f, canvas.height / m_layoutHeight) : 1.0f;
    // Stretched over the whole screen, the layout is made as big as the scale takes back.
    const Vector2 grow(canvas.width / s - canvas.width, canvas.height / s - canvas.height);
    if (layout->GetTransform()->LocalScale().x != s)
        layout->GetTransform()->SetLocalScale(Vector3(s, s, 1.0f));
    if (layout->SizeDelta() != grow)
        layout->SetSizeDelta(grow);
}

void LevelUpScreen::LateUpdate() {
    // The screen is an overlay; the racer it presents stands in the world just in front of the
    // camera, facing it, on its stage before its backdrop.
    FitLayout();
    Transform* container = carContainer.Get();
    Camera* camera = Camera::Main();
    if (!container || !camera || !m_measured)
        return;
    Transform* eye = camera->GetTransform();
    const float fov = camera->EffectiveFieldOfView();
    // The stage is framed with the racer: a disc a little wider than the racer, its top under
    // the racer's feet (in the racer's units).
    const Vector3 size = m_shownBox.max - m_shownBox.min;
    const float across = std::max(size.x, size.z) * 1.15f, thick = 0.1f * across;
    const Vector3 feet((m_shownBox.min.x + m_shownBox.max.x) * 0.5f, m_shownBox.min.y,
                       (m_shownBox.min.z + m_shownBox.max.z) * 0.5f);
    Bounds framed = m_shownBox;
    if (m_stage) {
        framed.min = glm::min(framed.min, feet - Vector3(across * 0.5f, thick, across * 0.5f));
        framed.max = glm::max(framed.max, feet + Vector3(across * 0.5f, 0.0f, across * 0.5f));
    }
    const Framing f = Frame(*eye, fov, camera->Aspect(), WindowInViewport(*camera), framed,
                            m_displayDistance, m_fill);
    container->SetPositionAndRotation(f.position, f.rotation);
    // The racer keeps its own small scale; the container makes up the rest.
    container->SetLocalScale(Vector3(f.scale / DISPLAY_SCALE));
    if (Transform* stage = m_stage.Get()) {
        stage->SetPositionAndRotation(
            f.position + f.rotation * ((feet - Vec::Up * (thick * 0.5f)) * f.scale), f.rotation);
        // The cylinder is 2 units tall.
        stage->SetLocalScale(Vector3(across, thick * 0.5f, across) * f.scale);
    }
    if (Transform* backdrop = m_backdrop.Get()) {
        // Far enough behind the racer to clear it, as wide as the window and as tall as the
        // whole view (the bands cover the rest), so that it slides in and out with the window.
        const float depth = m_displayDistance * 2.0f;
        const float height = 2.0f * depth * std::tan(fov * 0.5f * Mathf::Deg2Rad);
        const float width = height * camera->Aspect();
        const Rect window = WindowInViewport(*camera);
        const float across = (window.Center().x - 0.5f) * width;
        backdrop->SetPositionAndRotation(
            eye->Position() + eye->Forward() * depth + eye->Right() * across,
            Quat::LookRotation(eye->Forward(), eye->Up()));
        // A few pixels wider than the window: rounding never leaves a hairline of the course
        // showing at its sides.
        const Vector4 view = camera->PixelRect();
        const float overhang = view.z > 0.0f ? 8.0f / view.z : 0.0f;
        backdrop->SetLocalScale(Vector3((window.width + overhang) * width, height * 1.2f, 1.0f));
    }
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
