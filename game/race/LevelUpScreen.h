#pragma once
// The screen after a race that reaches a level-up level: the player's racer, small and still,
// in the newly unlocked livery with the livery's name; its unlock button plays the outro and
// hands control back to the race controller. The shown racer stands in front of the main
// camera on a stage before a backdrop, framed to fill the screen's open window whatever the
// screen's shape; the screen shortens the shadow distance while it is up.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace TBCore::UI {
class UIAnimator;
}

/// The level-up screen.
class LevelUpScreen : public engine::Component {
public:
    static constexpr const char* ANIM_CHAMPCOMPLETE = "ChampComplete";
    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_CHAMPCOMPLETEOUTRO = "ChampCompleteOutro";
    /// Scale of the shown racer.
    static constexpr float DISPLAY_SCALE = 0.075f;
    /// Local z scale of the shown racer's legs.
    static constexpr float DISPLAY_LEG_Z_SCALE = 0.07f;
    /// Shadow distance while the screen is up (world units).
    static constexpr float DISPLAY_SHADOW_DISTANCE = 10.0f;

    static void Reflect(engine::TypeBuilder<LevelUpScreen>& t);

    /// Stores what to call once the screen has played out (the race controller's return).
    void Init(std::function<void()> callback);
    /// The unlock button: plays the outro, then restores, removes the screen and calls back.
    void PressedUnlockAnim();
    /// The level-up screen up now (the latest made), or nullptr.
    static LevelUpScreen* Live() { return s_live.Get(); }
    /// The racer shown (missing before the first frame).
    engine::GameObject* ShownGiraffe() const { return m_giraffe.Get(); }

    /// Where a box (in the racer's own units) stands to fill `fill` of a window of the view.
    struct Framing {
        engine::Vector3 position;     ///< of the racer's origin
        engine::Quaternion rotation;  ///< the racer turned to show its side and face
        float scale = 1.0f;           ///< world units per racer unit
    };
    /// Frames box (racer units, about the racer's origin) for a camera at eye (its axes
    /// giving the view) with vertical field of view fovDegrees and width over height aspect:
    /// the box's middle goes to the middle of window (viewport fractions, 0..1 from the bottom
    /// left) at distance along the view, turned toward the camera, and scaled so that it spans
    /// fill of the window's width or height, whichever is reached first.
    static Framing Frame(const engine::Transform& eye, float fovDegrees, float aspect,
                         const engine::Rect& window, const engine::Bounds& box, float distance,
                         float fill);

    void Awake();
    void Start();
    void LateUpdate();

    /// Parent of the racer shown.
    engine::Ref<engine::Transform> carContainer;
    /// Shows the livery's name.
    engine::Ref<engine::Text> m_title;
    /// The open part of the screen the racer is framed in (the whole screen when unset).
    engine::Ref<engine::RectTransform> m_window;
    /// The screen's bands, window and button, laid out for a canvas m_layoutHeight high or
    /// taller: on a shorter canvas (a wide window) the layout is shrunk to fit its height.
    engine::Ref<engine::RectTransform> m_layout;
    float m_layoutHeight = 1920.0f;
    /// Stands under the racer's feet (a unit cylinder, scaled to the racer).
    engine::Ref<engine::Transform> m_stage;
    /// Hangs behind the racer and hides the course (a unit quad, scaled to the view).
    engine::Ref<engine::Transform> m_backdrop;
    /// How far in front of the main camera the racer stands (world units).
    float m_displayDistance = 14.0f;
    /// The part of the window's width or height the racer spans.
    float m_fill = 0.75f;

private:
    void OnOutroFinished();
    /// The box of the shown racer's visible parts, in its own units.
    engine::Bounds MeasureShownRacer() const;
    /// Shrinks the layout to a canvas shorter than it was made for, spanning the full width.
    void FitLayout();
    /// The window as fractions of the camera's picture.
    engine::Rect WindowInViewport(const engine::Camera& camera) const;

    engine::Bounds m_shownBox;
    bool m_measured = false;

    std::function<void()> m_callback;
    engine::Ref<engine::GameObject> m_giraffe;
    float m_shadowDistance = 0.0f;
    engine::Ref<TBCore::UI::UIAnimator> m_uiAnimator;
    bool m_shadowChanged = false;
    static inline engine::Ref<LevelUpScreen> s_live;
};
