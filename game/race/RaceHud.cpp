#include "game/race/RaceHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/RespawnPointsManager.h"
#include "game/course/Track.h"
#include "game/race/GameController.h"
#include "game/race/Utils.h"
#include "game/racer/Giraffe.h"

using namespace engine;

// ---- standings ------------------------------------------------------------------------------

std::vector<int> RaceStandings::Order(std::span<const float> progress,
                                      std::span<const int> finishPlace) {
    std::vector<int> order(progress.size());
    std::iota(order.begin(), order.end(), 0);
    auto place = [&](int i) { return size_t(i) < finishPlace.size() ? finishPlace[size_t(i)] : 0; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int pa = place(a), pb = place(b);
        if ((pa > 0) != (pb > 0))
            return pa > 0;  // finishers first
        if (pa > 0)
            return pa < pb;
        return progress[size_t(a)] > progress[size_t(b)];
    });
    return order;
}

int RaceStandings::PlaceOf(std::span<const int> order, int racer) {
    auto it = std::find(order.begin(), order.end(), racer);
    return it == order.end() ? 0 : int(it - order.begin()) + 1;
}

float RaceStandings::Progress(float x, float startX, float finishX) {
    if (!(std::abs(finishX - startX) > 1e-4f))
        return 0.0f;
    return std::clamp((x - startX) / (finishX - startX), 0.0f, 1.0f);
}

std::string RaceStandings::PlaceCaption(int place, int racers) {
    return Utils::OrdinalNumber(place) + " / " + std::to_string(racers);
}

std::string RaceStandings::TimeCaption(float seconds) {
    const int s = std::max(0, int(std::floor(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// ---- the HUD ----------------------------------------------------------------------------------

void RaceHud::Reflect(TypeBuilder<RaceHud>& t) {
    t.Field("m_placeText", &RaceHud::m_placeText);
    t.Field("m_timeText", &RaceHud::m_timeText);
    t.Field("m_progress", &RaceHud::m_progress);
    t.Field("m_progressFill", &RaceHud::m_progressFill);
    t.Field("m_markers", &RaceHud::m_markers);
}

void RaceHud::OnEnable() {
    // The in-race screen is switched on as each race's pre-race sequence begins.
    m_raceTime = 0.0f;
    m_timing = false;
    Refresh();
}

void RaceHud::LateUpdate() {
    Refresh();
}

void RaceHud::Refresh() {
    GameController* controller = GameController::Instance();
    if (!controller)
        return;
    const auto& racers = controller->AllGiraffes();
    const bool racing = controller->GetGameState() == GameController::GameState::RACE;
    if (racing && controller->PlayerPlace() == 0) {
        m_timing = true;
        m_raceTime += Time::DeltaTime();
    } else if (controller->PlayerPlace() != 0) {
        m_timing = false;
    }
    if (Text* t = m_timeText.Get())
        t->SetText(RaceStandings::TimeCaption(m_raceTime));

    // The course runs from the start marker to the finish bubbles along world +X.
    float startX = 0.0f, finishX = 0.0f;
    if (RespawnPointsManager* points = RespawnPointsManager::Instance(); points && points->Count() > 0)
        if (RespawnPoint* start = points->GetRespawnPoint(0))
            startX = start->GetTransform()->Position().x;
    if (Track* track = Track::Instance())
        for (const Ref<BubbleAtEnd>& bubble : track->m_endBubbles)
            if (BubbleAtEnd* b = bubble.Get()) {
                finishX = b->GetTransform()->Position().x;
                break;
            }

    m_progressScratch.assign(racers.size(), 0.0f);
    m_placeScratch.assign(racers.size(), 0);
    for (size_t i = 0; i < racers.size(); ++i) {
        m_placeScratch[i] = controller->FinishPlace(i);
        if (const Giraffe* g = racers[i].Get())
            m_progressScratch[i] = m_placeScratch[i] > 0
                                       ? 1.0f
                                       : RaceStandings::Progress(g->GetTransform()->Position().x,
                                                                 startX, finishX);
    }
    const std::vector<int> order = RaceStandings::Order(m_progressScratch, m_placeScratch);
    const int total = std::max(int(racers.size()), controller->NumOpponentGiraffes() + 1);
    const int place = racers.empty() ? 1 : RaceStandings::PlaceOf(order, 0);
    if (Text* t = m_placeText.Get())
        t->SetText(RaceStandings::PlaceCaption(std::max(place, 1), total));

    if (Image* fill = m_progressFill.Get())
        fill->SetFillAmount(m_progressScratch.empty() ? 0.0f : m_progressScratch[0]);
    float width = 0.0f;
    if (GameObject* bar = m_progress.Get())
        if (auto* rt = bar->GetComponent<RectTransform>())
            width = rt->GetRect().width;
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
