#pragma once
// Shows the score manager's current, best and best-of-this-run scores on a start, in-game or
// game-over screen. In game it follows every score change; on game over it compares the play's
// score with the records (showing the new-best or best-of-run tag, with the record sound on a
// new best), then commits the records.
//
// From data: {"type": "ScoreWidget", "m_where": "GAMEOVER", "m_score": "@score",
//             "m_bestScore": "@best", "m_bestTag": "@newBest", "m_suffix": " pts"}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace TBGameplay {

/// The score display.
class ScoreWidget : public engine::Component {
public:
    /// The screen the widget is on.
    enum class TYPE { START = 0, GAME = 1, GAMEOVER = 2 };

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<ScoreWidget>& t);

    void SetScore(int32_t value);
    void SetBestScore(int32_t value);
    void SetSessionScore(int32_t value);
    /// Fills the widget for its screen.
    void InternalInit();
    void StartAsStartScreen();
    void StartAsGameScreen();
    /// Shows the play against the records, then commits them (the score goes back to 0).
    void StartAsGameOverScreen();

    void Start();
    void OnEnable();
    void OnDestroy();

    TYPE m_where = TYPE::START;
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::Text> m_bestScore;
    engine::Ref<engine::Text> m_sessionBestScore;
    std::string m_suffix;
    engine::Ref<engine::GameObject> m_bestTag;
    engine::Ref<engine::GameObject> m_dailyBestTag;
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnBest;
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnSessionBest;
    bool m_started = false;

private:
    void Write(const engine::Ref<engine::Text>& text, int32_t value) const;
    uint64_t m_scoreSubscription = 0;
    uint64_t m_placementSubscription = 0;
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::ScoreWidget::TYPE, "START", "GAME", "GAMEOVER");
