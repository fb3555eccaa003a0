/*
 * Fills the score texts for one of three screens and, at game over, switches tags and other
 * objects by comparing the play with the records. Start subscribes to the manager's events and
 * calls InternalInit, which picks a StartAs method from m_where; a later OnEnable or placement
 * change runs it again. The game-over path ends with UpdateScores, so it reads all it shows before
 * that call.
 */
#include "game/hud/ScoreWidget.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progression/ScoreManager.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioSoundList.h"

namespace TBGameplay {

void ScoreWidget::Reflect(engine::TypeBuilder<ScoreWidget>& t) {
    ENGINE_FIELD(t, m_where);
    ENGINE_FIELD(t, m_score);
    ENGINE_FIELD(t, m_bestScore);
    ENGINE_FIELD(t, m_sessionBestScore);
    ENGINE_FIELD(t, m_suffix);
    ENGINE_FIELD(t, m_bestTag);
    ENGINE_FIELD(t, m_dailyBestTag);
    ENGINE_FIELD(t, m_toDisableOnBest);
    ENGINE_FIELD(t, m_toDisableOnSessionBest);
    t.Method("InternalInit", &ScoreWidget::InternalInit);
}

// An unset text is skipped, so a screen can leave out scores it does not show.
void ScoreWidget::Write(const engine::Ref<engine::Text>& text, int32_t value) const {
    if (engine::Text* t = text.Get())
        t->SetText(std::to_string(value) + m_suffix);
}

void ScoreWidget::SetScore(int32_t value) {
    Write(m_score, value);
}
void ScoreWidget::SetBestScore(int32_t value) {
    Write(m_bestScore, value);
}
void ScoreWidget::SetSessionScore(int32_t value) {
    Write(m_sessionBestScore, value);
}

void ScoreWidget::InternalInit() {
    switch (m_where) {
        case TYPE::START:
            StartAsStartScreen();
            break;
        case TYPE::GAME:
            StartAsGameScreen();
            break;
        case TYPE::GAMEOVER:
            StartAsGameOverScreen();
            break;
    }
}

void ScoreWidget::StartAsStartScreen() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores)
        return;
    SetScore(0);
    SetBestScore(scores->BestScore());
    SetSessionScore(scores->BestSessionScore());
}

void ScoreWidget::StartAsGameScreen() {
    StartAsStartScreen();
}

void ScoreWidget::StartAsGameOverScreen() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores)
        return;
    // Read into locals before UpdateScores commits the play: afterwards the score is back at 0 and
    // the comparisons would mean nothing.
    const int32_t s = scores->Score();
    const int32_t b = scores->BestScore();
    const int32_t r = scores->BestSessionScore();
    // Equalling the record is not a new best: with s and b both 120 the tag stays off.
    const bool newBest = s > b;
    if (engine::GameObject* tag = m_bestTag.Get()) {
        tag->SetActive(newBest);
        // The sound hangs on the tag, so a screen without m_bestTag is silent on a new best.
        if (newBest)
            if (TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio())
                if (auto sounds = audio->AudioSoundList())
                    Tobrin::PlaySFX(sounds->NewRecord, 0, true, false, {}, 2, 1.0f);
    }
    // Leaves a new best to the other tag. With r = 50 and b = 100, a score of 80 or 100 shows this
    // one and 120 does not.
    if (engine::GameObject* tag = m_dailyBestTag.Get())
        tag->SetActive(r < s && s <= b);
    for (const auto& ref : m_toDisableOnBest)
        if (engine::GameObject* go = ref.Get())
            go->SetActive(s <= b);
    // Unlike the tag above, this ignores b: 120 against r = 50 and b = 100 hides these objects as
    // well.
    for (const auto& ref : m_toDisableOnSessionBest)
        if (engine::GameObject* go = ref.Get())
            go->SetActive(s <= r);
    SetScore(s);
    SetBestScore(b);
    SetSessionScore(r);
    scores->UpdateScores();
}

void ScoreWidget::Start() {
    engine::Ref<ScoreWidget> self(this);
    // Only the in-game screen follows the live score; the others keep the number their StartAs
    // method wrote.
    if (m_where == TYPE::GAME)
        m_scoreSubscription = ScoreManager::ScoreChanged.Subscribe([self](int32_t score) {
            if (ScoreWidget* widget = self.Get())
                widget->SetScore(score);
        });
    m_placementSubscription = ScoreManager::PlacementChanged.Subscribe([self] {
        if (ScoreWidget* widget = self.Get())
            widget->InternalInit();
    });
    InternalInit();
    m_started = true;
}

void ScoreWidget::OnEnable() {
    // An OnEnable that comes before Start does nothing. On a game-over screen it would otherwise
    // commit the play early, and Start would then read a score already reset.
    if (m_started)
        InternalInit();
}

void ScoreWidget::OnDestroy() {
    ScoreManager::ScoreChanged.Unsubscribe(m_scoreSubscription);
    ScoreManager::PlacementChanged.Unsubscribe(m_placementSubscription);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ScoreWidget, ScoreWidget);
