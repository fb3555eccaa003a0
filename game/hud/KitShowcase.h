#pragma once
// The gameplay kit's test bed: a scene (scenes/KitTestBed.json) in which every kit widget is
// wired from data, and this driver earns money, XP and gems, shuffles a ranking, runs a race
// clock and a count-down and types lines, so each widget can be seen counting, easing and
// refreshing (./play --scene KitTestBed). Its buttons spend and earn; swipes and touches on the
// pad are named on the status line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace TBGameplay {

class RankedPlayer;
class TextWriter;
class TimerWidget;

/// Drives the kit test bed.
class KitShowcase : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<KitShowcase>& t);

    /// Seconds between two rounds of earnings and ranking changes.
    static constexpr float ROUND_SECONDS = 1.5f;

    /// Buttons: earn coins, buy for 250 coins, earn XP.
    void AddCoins();
    void Buy();
    void EarnXP();
    /// Swipe feedback on the status line.
    void Swiped(std::string direction);
    /// Touch-area feedback on the status line.
    void Touched(bool down);

    void Awake();
    void Start();
    void Update();
    void OnDestroy();

    engine::Ref<TimerWidget> m_raceClock;
    engine::Ref<TimerWidget> m_countDown;
    engine::Ref<TextWriter> m_writer;
    engine::Ref<engine::Text> m_status;
    /// The canvas is scaled so the whole 1080x1920 column fits any screen, tall or wide.
    engine::Ref<engine::Canvas> m_canvas;
    std::vector<engine::Ref<RankedPlayer>> m_players;
    std::vector<std::string> m_lines;

private:
    void StartCountDown();
    void TypeNextLine();
    void ShowStatus();
    void FitCanvas();
    std::string m_lastSwipe = "no swipe yet";
    std::string m_lastTouch = "pad up";
    float m_untilRound = ROUND_SECONDS;
    size_t m_nextLine = 0;
    uint64_t m_touchSubscription = 0;
};

}  // namespace TBGameplay
