#pragma once
// The start screen: shows the level number, plays its intro when shown, and its play button
// starts the pre-race sequence (playing the outro while the race controller pulls the camera
// out; the controller switches the screen off 1.6 s later). Left untouched, it saves the
// battery: after IDLE_SECONDS with no touch it asks for IDLE_FRAME_RATE frames a second (only
// the racer idles), and for the rate it had again at the next touch or when it goes.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

/// The start screen.
class StartScreen : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StartScreen>& t);

    /// The play button: starts the race's pre-race sequence (once per showing of the screen).
    void PressedPlay();
    /// The caption for a level index: "Level " and the index + 1.
    static std::string LevelCaption(int levelIndex);

    void OnEnable();
    void OnDisable();
    void Update();

    /// Seconds without a touch after which the screen counts as idle.
    static constexpr float IDLE_SECONDS = 5.0f;
    /// Frames a second asked for while idle.
    static constexpr int IDLE_FRAME_RATE = 15;

    /// The level caption.
    engine::Ref<engine::Text> m_levelNumberText;
    /// The best placing reached on this level ("Best: 2nd"), in its box (hidden until the level
    /// has been finished once).
    engine::Ref<engine::Text> m_bestPlaceText;
    engine::Ref<engine::GameObject> m_bestPlaceBox;
    /// The best-placing caption: "Best: 2nd"; empty for 0 (never finished).
    static std::string BestPlaceCaption(int place);

private:
    engine::Ref<engine::Animator> m_animator;
    bool m_pressed = false;  // a second tap must not start a second pre-race sequence
    void WakeUp();
    float m_untouchedSeconds = 0.0f;
    engine::Vector2 m_lastPointer{0, 0};
    int m_awakeFrameRate = -1;  // the rate asked for before idling (-1: not idling)
};
