#pragma once
// The screen after a race that reaches a level-up level: the player's racer, small and still,
// in the newly unlocked livery with the livery's name; its unlock button plays the outro and
// hands control back to the race controller. The shown racer stands in front of the main
// camera; the screen shortens the shadow distance while it is up.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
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

    void Awake();
    void Start();
    void LateUpdate();

    /// Parent of the racer shown.
    engine::Ref<engine::Transform> carContainer;
    /// Shows the livery's name.
    engine::Ref<engine::Text> m_title;
    /// How far in front of the main camera the racer stands (world units).
    float m_displayDistance = 14.0f;
    /// How far below the camera's view centre it stands (world units).
    float m_displayDrop = 1.5f;

private:
    void OnOutroFinished();

    std::function<void()> m_callback;
    engine::Ref<engine::GameObject> m_giraffe;
    float m_shadowDistance = 0.0f;
    engine::Ref<TBCore::UI::UIAnimator> m_uiAnimator;
    bool m_shadowChanged = false;
    static inline engine::Ref<LevelUpScreen> s_live;
};
