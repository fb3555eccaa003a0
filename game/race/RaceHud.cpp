#include "game/race/RaceHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/RespawnPointsManager.h"
#include "game/course/Track.h"
#include "game/hud/TimerWidget.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"
#include "game/race/GameController.h"
#include "game/racer/Giraffe.h"

using namespace engine;

// ---- standings ------------------------------------------------------------------------------

int32_t RaceStandings::Points(float progress, int finishPlace) {
    constexpr int32_t FINISHED = 2'000'000;  // above any progress (at most 1'000'000)
    // An earlier finish scores higher: first place gets 1'999'999 and second 1'999'998, both ahead
    // of anyone still running.
    if (finishPlace > 0)
        return FINISHED - finishPlace;
    // Scaled to whole points, so half the course is 500'000.
    return int32_t(std::lround(std::clamp(progress, 0.0f, 1.0f) * 1'000'000.0f));
}

// Places count from 1; 0 means the local player is not in the ranking.
int RaceStandings::LocalPlayerPlace() {
    const auto& ranked = TBGameplay::Ranking::RankedPlayers();
    for (size_t i = 0; i < ranked.size(); ++i)
        if (const TBGameplay::RankedPlayer* p = ranked[i].Get(); p && p->IsLocalPlayer())
            return int(i) + 1;
    return 0;
}

float RaceStandings::Progress(float x, float startX, float finishX) {
    return Mathf::InverseLerp(startX, finishX, x);
}

std::string RaceStandings::PlaceCaption(int place, int racers) {
    return (place > 0 ? Utils::OrdinalNumber(place) : std::string("-")) + " / " +
           std::to_string(racers);
}

// ---- the HUD ----------------------------------------------------------------------------------

void RaceHud::Reflect(TypeBuilder<RaceHud>& t) {
    ENGINE_FIELD(t, m_placeText);
    ENGINE_FIELD(t, m_timer);
    ENGINE_FIELD(t, m_progress);
    ENGINE_FIELD(t, m_progressFill);
    ENGINE_FIELD(t, m_markers);
    ENGINE_FIELD(t, m_group);
}

void RaceHud::OnEnable() {
    // The in-race screen is switched on as each race's pre-race sequence begins.
    m_timerStarted = false;
    m_alpha = 0.0f;
    if (TBGameplay::TimerWidget* timer = m_timer.Get()) {
        timer->StartTimer();
        timer->PauseTimer();  // held at 0 until the start signal
        if (Text* display = timer->m_display.Get())
            display->SetText(TBGameplay::TimerWidget::FormatTime(0.0f, timer->m_displayFormat));
    }
    Refresh();
}

void RaceHud::LateUpdate() {
    Refresh();
}

void RaceHud::FadeIn(const GameController& controller) {
    CanvasGroup* group = m_group.Get();
    if (!group)
        return;
    // The start screen leaves as the race screen comes: the race screen waits until it has
    // gone, so that the title and PLAY are never seen over the HUD.
    const GameObject* start = controller.m_startScreen.Get();
    if (start && start->ActiveInHierarchy())
        m_alpha = 0.0f;
    else
        m_alpha = std::min(1.0f, m_alpha + Time::DeltaTime() / FADE_IN_SECONDS);
    group->SetAlpha(m_alpha);
    group->SetBlocksRaycasts(m_alpha >= 1.0f);
}

void RaceHud::RunTimer(const GameController& controller) {
    TBGameplay::TimerWidget* timer = m_timer.Get();
    if (!timer)
        return;
    const bool racing = controller.GetGameState() == GameController::GameState::RACE;
    // The flag lets the timer start once per race; without it each frame in the RACE state would
    // start it again. OnEnable clears it for the next race.
    if (racing && !m_timerStarted) {
        m_timerStarted = true;
        timer->StartTimer();
    }
    if (controller.PlayerPlace() != 0 && timer->IsRunning())
        timer->PauseTimer();  // the player's time stands once it has finished
}

void RaceHud::Refresh() {
    GameController* controller = GameController::Instance();
    if (!controller)
        return;
    const auto& racers = controller->AllGiraffes();
    RunTimer(*controller);
    FadeIn(*controller);

    // The course runs from the start marker to the finish bubbles along world +X.
    float startX = 0.0f, finishX = 0.0f;
    if (RespawnPointsManager* points = RespawnPointsManager::Instance();
        points && points->Count() > 0)
        if (RespawnPoint* start = points->GetRespawnPoint(0))
            startX = start->GetTransform()->Position().x;
    if (Track* track = Track::Instance())
        for (const Ref<BubbleAtEnd>& bubble : track->m_endBubbles)
            if (BubbleAtEnd* b = bubble.Get()) {
                finishX = b->GetTransform()->Position().x;
                break;
            }

    m_progressScratch.assign(racers.size(), 0.0f);
    for (size_t i = 0; i < racers.size(); ++i) {
        Giraffe* g = racers[i].Get();
        if (!g)
            continue;
        const int finishPlace = controller->FinishPlace(i);
        m_progressScratch[i] =
            finishPlace > 0
                ? 1.0f
                : RaceStandings::Progress(g->GetTransform()->Position().x, startX, finishX);
        if (auto* ranked = g->GetGameObject()->GetComponent<TBGameplay::RankedPlayer>())
            if (int32_t points = RaceStandings::Points(m_progressScratch[i], finishPlace);
                points != ranked->Points())
                ranked->SetPoints(points);
    }
    // The ranking sorts once after the frame: the caption shows last frame's order.
    const int total = std::max(int(racers.size()), controller->NumOpponentGiraffes() + 1);
    // No place before the start signal: everyone stands on the grid.
    const bool started = controller->GetGameState() == GameController::GameState::RACE ||
                         controller->PlayerPlace() != 0;
    const int place = started ? std::max(1, RaceStandings::LocalPlayerPlace()) : 0;
    if (Text* t = m_placeText.Get())
        t->SetText(RaceStandings::PlaceCaption(place, total));

    if (Image* fill = m_progressFill.Get())
        fill->SetFillAmount(m_progressScratch.empty() ? 0.0f : m_progressScratch[0]);
    float width = 0.0f;
    if (GameObject* bar = m_progress.Get()) {
        // Once the player is through, the top of the screen is left to the finish: the
        // placings float above the racers' heads there.
        const bool racing = controller->PlayerPlace() == 0;
        if (bar->ActiveSelf() != racing)
            bar->SetActive(racing);
        if (auto* rt = bar->GetComponent<RectTransform>())
            width = rt->GetRect().width;
    }
    for (size_t i = 0; i < m_markers.size(); ++i) {
        GameObject* marker = m_markers[i].Get();
        if (!marker)
            continue;
        const bool shown = i < racers.size() && racers[i].Get();
        if (marker->ActiveSelf() != shown)
            marker->SetActive(shown);
        if (shown)
            if (auto* rt = marker->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({m_progressScratch[i] * width, 0.0f});
    }
}

ENGINE_REGISTER_COMPONENT(RaceHud);
