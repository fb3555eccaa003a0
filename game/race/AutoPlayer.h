#pragma once
// Plays the game by itself (the --autoplay runs and the benchmarks): it presses play on every
// start screen, holds the screen during each race while the player's racer follows its own
// path-finder (press-to-move), lets go of the screen in front of a hazard until it is safe to
// pass (as the opponents wait), and dismisses the level-up screen. It acts through the same
// buttons and the same press a player would use, and plays like a decent human rather than a
// perfect one (AutoPlayerHand): late by a moment to the start and to a hazard turning safe,
// now and then letting go, sometimes too bold. It writes the player's live placing every few
// seconds into the race's report ("player_places"), so a run shows who came from behind. On
// each start screen it first spends its coins as a player saving for hats would: the cheapest
// hat it does not have, once the coins cover it, browsed to and bought in the wardrobe.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/race/AutoPlayerHand.h"

namespace engine {
class GameObject;
}
class GameController;

/// The game's own player.
class AutoPlayer : public engine::Component {
public:
    /// Seconds a start or level-up screen shows before it is pressed.
    static constexpr float PRESS_DELAY = 1.0f;
    /// Seconds of race between two samples of the player's placing in the report.
    static constexpr float PLACE_SAMPLE_PERIOD = 5.0f;

    static void Reflect(engine::TypeBuilder<AutoPlayer>& t);

    void Update();

private:
    void HoldScreen(bool hold);
    static bool PressButtonUnder(engine::GameObject* root);
    /// Buys (and wears) the cheapest hat not yet owned when the coins cover it.
    static void ShopForAHat(engine::GameObject* startScreen);
    /// True while the player's racer stands in a pause zone whose hazard is not safe to pass.
    static bool WaitingForAHazard(const GameController& controller);
    /// Appends the player's live placing to the current race's report.
    static void ReportPlace();

    float m_startScreenShown = 0.0f;
    float m_levelUpShown = 0.0f;
    bool m_startPressed = false;
    bool m_shopped = false;
    bool m_levelUpPressed = false;
    bool m_holding = false;
    bool m_inRace = false;
    float m_nextPlaceSample = 0.0f;
    AutoPlayerHand m_hand;
};
