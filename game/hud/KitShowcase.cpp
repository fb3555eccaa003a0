/*
 * Drives a demo scene by feeding the managers that its widgets watch. Start launches the race
 * clock, the count-down and the typed lines; the last two start themselves again from their own
 * completion callbacks. Update hands out earnings and ranking points in timed rounds, while
 * button, swipe and touch handlers act in between and share one status line.
 */
#include "game/hud/KitShowcase.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/hud/TextWriter.h"
#include "game/hud/TimerWidget.h"
#include "game/input/TouchArea.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/ResourcesManager.h"
#include "game/progression/SimpleBank.h"

namespace TBGameplay {

void KitShowcase::Reflect(engine::TypeBuilder<KitShowcase>& t) {
    ENGINE_FIELD(t, m_raceClock);
    ENGINE_FIELD(t, m_countDown);
    ENGINE_FIELD(t, m_writer);
    ENGINE_FIELD(t, m_status);
    ENGINE_FIELD(t, m_canvas);
    ENGINE_FIELD(t, m_players);
    ENGINE_FIELD(t, m_lines);
    t.Method("AddCoins", &KitShowcase::AddCoins);
    t.Method("Buy", &KitShowcase::Buy);
    t.Method("EarnXP", &KitShowcase::EarnXP);
    t.Method("Swiped", &KitShowcase::Swiped);
}

void KitShowcase::Awake() {
    // The gem counter reads its resource when it is created: register it first.
    if (ResourcesManager* resources = ResourcesManager::Instance())
        if (!resources->IsRegistered("gems"))
            resources->RegisterResource("gems");
    // Callbacks in this class capture a Ref and check it, because they may run after the component
    // is gone.
    engine::Ref<KitShowcase> self(this);
    m_touchSubscription = TouchArea::Input.Subscribe([self](TouchArea::PressType press) {
        if (KitShowcase* showcase = self.Get())
            showcase->Touched(press == TouchArea::PressType::DOWN);
    });
}

void KitShowcase::OnDestroy() {
    TouchArea::Input.Unsubscribe(m_touchSubscription);
}

void KitShowcase::Start() {
    if (TimerWidget* clock = m_raceClock.Get())
        clock->StartTimer();
    StartCountDown();
    TypeNextLine();
}

void KitShowcase::StartCountDown() {
    engine::Ref<KitShowcase> self(this);
    // The completion callback calls this method again, so the ten-second count repeats for as long
    // as the showcase exists.
    if (TimerWidget* timer = m_countDown.Get())
        timer->StartCountDown(10, [self] {
            if (KitShowcase* showcase = self.Get())
                showcase->StartCountDown();
        });
}

void KitShowcase::TypeNextLine() {
    TextWriter* writer = m_writer.Get();
    // The check for an empty list also protects the remainder below from dividing by zero.
    if (!writer || m_lines.empty())
        return;
    // The index keeps growing and the remainder wraps it: with three lines, the fourth call types
    // the first line again.
    const std::string line = m_lines[m_nextLine++ % m_lines.size()];
    engine::Ref<KitShowcase> self(this);
    writer->SetText(line, [self] {
        if (KitShowcase* showcase = self.Get())
            showcase->TypeNextLine();
    });
}

void KitShowcase::AddCoins() {
    if (SimpleBank* bank = SimpleBank::Instance())
        bank->AddMoney(500);
}

void KitShowcase::Buy() {
    SimpleBank* bank = SimpleBank::Instance();
    if (!bank)
        return;
    bool bought = bank->Purchase(250);
    // This text stays until the next purchase, swipe or touch overwrites it.
    if (engine::Text* status = m_status.Get())
        status->SetText(bought ? "Bought for 250" : "Not enough coins");
}

void KitShowcase::EarnXP() {
    if (ExperienceManager* xp = ExperienceManager::Instance())
        xp->GiveXP(60);
}

void KitShowcase::Swiped(std::string direction) {
    // The last swipe and the last touch are stored separately so that either event can redraw
    // both.
    m_lastSwipe = std::move(direction);
    ShowStatus();
}

void KitShowcase::Touched(bool down) {
    m_lastTouch = down ? "pad down" : "pad up";
    ShowStatus();
}

void KitShowcase::ShowStatus() {
    if (engine::Text* status = m_status.Get())
        status->SetText(m_lastSwipe + " / " + m_lastTouch);
}

void KitShowcase::FitCanvas() {
    engine::Canvas* canvas = m_canvas.Get();
    const engine::Vector2 screen = engine::Input::ScreenSize();
    if (!canvas || screen.x <= 0 || screen.y <= 0)
        return;
    const engine::Vector2 reference = canvas->ReferenceResolution();
    // Taller than the column: its width decides; wider: its height does.
    const bool taller = screen.y * reference.x >= screen.x * reference.y;
    // For a 1080x1920 reference, a 1080x2400 screen compares 2592000 with 2073600 and matches the
    // width. Multiplying crosswise compares the two shapes without a division.
    canvas->SetMatchWidthOrHeight(taller ? 0.0f : 1.0f);
}

void KitShowcase::Update() {
    // Fitting every frame lets a change of screen size take effect at once.
    FitCanvas();
    m_untilRound -= engine::Time::DeltaTime();
    if (m_untilRound > 0)
        return;
    // Adding instead of assigning carries the overshoot over: a timer at -0.02 restarts at 1.48,
    // so rounds keep their average pace. At most one round runs per frame.
    m_untilRound += ROUND_SECONDS;
    if (SimpleBank* bank = SimpleBank::Instance())
        bank->AddMoney(125);
    if (ExperienceManager* xp = ExperienceManager::Instance())
        xp->GiveXP(35);
    if (ResourcesManager* resources = ResourcesManager::Instance())
        resources->Add("gems", 3);
    for (const auto& ref : m_players)
        if (RankedPlayer* player = ref.Get())
            player->AddPoints(engine::Random::Range(0, 40));
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::KitShowcase, KitShowcase);
