/*
 * Queues short texts and shows them one at a time in a box that outlives scene loads. Say drops a
 * text already showing or waiting, records the others, and starts the display itself when nothing
 * is up; from then on Update ages the current text and ShowNext moves the queue on. An empty
 * m_showing is the shared mark for "nothing showing". Showing and Said only read s_holder, so
 * asking never builds the box.
 */
#include "game/hud/PlayerNotice.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
/// Above every screen of the game, the pause and level-up screens included.
constexpr int NOTICE_SORTING_ORDER = 1000;
}  // namespace

// Builds the canvas, box and label when s_holder yields no component; a newly built one starts
// with an empty queue and history.
PlayerNotice* PlayerNotice::Holder() {
    if (PlayerNotice* live = s_holder.Get())
        return live;
    GameObject* root = GameObject::Create("PlayerNotice");
    SceneManager::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(0);
    canvas->SetSortingOrder(NOTICE_SORTING_ORDER);
    auto* notice = root->AddComponent<PlayerNotice>();

    // A dark pill across the screen under the level's name, clear of the top bar, in white text.
    GameObject* box = GameObject::Create("Box", root->GetTransform());
    auto* boxRect = box->AddComponent<RectTransform>();
    boxRect->SetAnchors({0.05f, 1}, {0.95f, 1});
    boxRect->SetPivot({0.5f, 1});
    boxRect->SetAnchoredPosition({0, -585});
    boxRect->SetSizeDelta({0, 150});
    auto* background = box->AddComponent<Image>();
    background->SetColor(Color(0.08f, 0.1f, 0.2f, 0.88f));
    background->SetRaycastTarget(false);
    if (Result<std::shared_ptr<Sprite>> pill = Sprite::LoadAsset("ui/Pill.png"))
        background->SetSprite(*pill);
    GameObject* label = GameObject::Create("Text", box->GetTransform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({-70, -30});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(38);
    text->SetAlignment(TextAnchor::MIDDLE_CENTER);
    text->SetColor(Color(1, 1, 1, 1));
    text->SetRaycastTarget(false);
    text->SetBestFit(true, 24, 38);
    box->SetActive(false);
    notice->m_box = Ref<GameObject>(box);
    notice->m_text = Ref<Text>(text);
    s_holder = Ref<PlayerNotice>(notice);
    return notice;
}

void PlayerNotice::Say(const std::string& text) {
    PlayerNotice* notice = Holder();
    // Checked before anything is recorded, so a dropped repeat reaches neither m_said nor the
    // report. Once a text has left the screen it can be said again.
    if (text == notice->m_showing || std::find(notice->m_waiting.begin(), notice->m_waiting.end(),
                                               text) != notice->m_waiting.end())
        return;
    notice->m_said.push_back(text);
    nlohmann::json& notices = RunReport::Fields()["notices"];
    // An absent key comes back as null; any other non-array value is replaced too, since push_back
    // on a string or number would throw.
    if (!notices.is_array())
        notices = nlohmann::json::array();
    notices.push_back(text);
    // Queued even when nothing is up, because ShowNext takes its text only from m_waiting.
    notice->m_waiting.push_back(text);
    if (notice->m_showing.empty())
        notice->ShowNext();
}

std::string PlayerNotice::Showing() {
    const PlayerNotice* live = s_holder.Get();
    return live ? live->m_showing : std::string();
}

std::vector<std::string> PlayerNotice::Said() {
    const PlayerNotice* live = s_holder.Get();
    return live ? live->m_said : std::vector<std::string>();
}

void PlayerNotice::ShowNext() {
    m_shownFor = 0.0f;
    m_showing.clear();
    if (!m_waiting.empty()) {
        m_showing = m_waiting.front();
        m_waiting.pop_front();
    }
    if (Text* text = m_text.Get())
        text->SetText(m_showing);
    if (GameObject* box = m_box.Get())
        box->SetActive(!m_showing.empty());
}

void PlayerNotice::Update() {
    if (m_showing.empty())
        return;
    // Counted in real time: a paused game (time scale 0) still lets a notice go.
    const float scale = Time::TimeScale();
    // Dividing by the scale undoes it: at scale 0.5 a delta of 0.01 s counts as 0.02 s. At scale 0
    // each frame counts as 1/60 s, so a notice lasts about 360 frames.
    m_shownFor += scale > 0.0f ? Time::DeltaTime() / scale : 1.0f / 60.0f;
    if (m_shownFor >= SECONDS)
        ShowNext();
}

ENGINE_REGISTER_COMPONENT(PlayerNotice);
