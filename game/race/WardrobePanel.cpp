/*
 * Lets the player browse bodies and hats, previews them on the racer, and buys or wears the one on
 * show. Swipes and the next and previous methods lead to Browse, which moves an index, dresses the
 * racer through TryOn and redraws both rails. Act is where a look is bought or stored as worn;
 * until then a preview exists only in this panel and on the racer. The shown pair of indexes
 * records what the racer has on, so TryOn can skip needless dressing, and hiding the panel returns
 * the racer to the worn looks.
 */
#include "game/race/WardrobePanel.h"

#include "engine/input/Input.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/input/TouchArea.h"
#include "game/progression/SimpleBank.h"
#include "game/race/GameController.h"
#include "game/racer/Giraffe.h"

using namespace engine;
using Kind = Wardrobe::Kind;

void WardrobePanel::Reflect(TypeBuilder<WardrobePanel>& t) {
    ENGINE_FIELD(t, m_bodyName);
    ENGINE_FIELD(t, m_bodyStatus);
    ENGINE_FIELD(t, m_bodyButtonText);
    ENGINE_FIELD(t, m_bodyButton);
    ENGINE_FIELD(t, m_hatName);
    ENGINE_FIELD(t, m_hatStatus);
    ENGINE_FIELD(t, m_hatButtonText);
    ENGINE_FIELD(t, m_hatButton);
    ENGINE_FIELD(t, m_wearColor);
    ENGINE_FIELD(t, m_buyColor);
    ENGINE_FIELD(t, m_idleColor);
    t.Method("NextBody", &WardrobePanel::NextBody);
    t.Method("PreviousBody", &WardrobePanel::PreviousBody);
    t.Method("NextHat", &WardrobePanel::NextHat);
    t.Method("PreviousHat", &WardrobePanel::PreviousHat);
    t.Method("BodyAction", &WardrobePanel::BodyAction);
    t.Method("HatAction", &WardrobePanel::HatAction);
    t.Method("SwipeLeft", &WardrobePanel::SwipeLeft);
    t.Method("SwipeRight", &WardrobePanel::SwipeRight);
    t.Method("SwipeUp", &WardrobePanel::SwipeUp);
    t.Method("SwipeDown", &WardrobePanel::SwipeDown);
    t.Method("WearChosen", &WardrobePanel::WearChosen);
}

std::string WardrobePanel::StatusText(const Wardrobe::Look& look) {
    if (look.worn)
        return "Wearing";
    if (look.owned)
        return "Yours: tap WEAR";
    const std::string coins = std::to_string(look.price) + " coins";
    // Describe fills in the unlock level for bodies only, so a hat shows just its price, while a
    // body might read "150 coins or free at level 6".
    if (look.unlockLevel > 0)
        return coins + " or free at level " + std::to_string(look.unlockLevel);
    return coins;
}

std::string WardrobePanel::ActionText(const Wardrobe::Look& look) {
    if (look.worn)
        return "WORN";
    if (look.owned)
        return "WEAR";
    return "BUY " + std::to_string(look.price);
}

void WardrobePanel::Awake() {
    // The callback reaches the panel through a Ref and does nothing when that yields null, rather
    // than holding a bare pointer.
    Ref<WardrobePanel> self(this);
    m_touchSubscription =
        TBGameplay::TouchArea::Input.Subscribe([self](TBGameplay::TouchArea::PressType press) {
            if (WardrobePanel* panel = self.Get();
                panel && press == TBGameplay::TouchArea::PressType::DOWN)
                panel->m_swipeArmed = true;
        });
}

void WardrobePanel::OnDestroy() {
    TBGameplay::TouchArea::Input.Unsubscribe(m_touchSubscription);
}

// The shown pair is set here without dressing anyone, so it has to match what the racer already
// wears; otherwise TryOn would take a needed change for one already made.
void WardrobePanel::OnEnable() {
    Wardrobe* wardrobe = Wardrobe::Instance();
    m_body = wardrobe ? wardrobe->WornBody() : 0;
    m_hat = wardrobe ? wardrobe->WornHat() : 0;
    // The start screen's racer was dressed in the worn looks when it was spawned.
    m_shownBody = m_body;
    m_shownHat = m_hat;
    // A press that began before the panel appeared must not arm a swipe.
    m_swipeArmed = false;
    Refresh();
}

void WardrobePanel::OnDisable() {
    WearChosen();
}

// The frame of the release is let through too, so a swipe reported on that frame still finds the
// flag set.
void WardrobePanel::LateUpdate() {
    // A swipe belongs to the press it ends: once that press is over, the next must begin on
    // the wardrobe again.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
        m_swipeArmed = false;
}

// Each swipe handler clears the flag whether or not it acted, so one press moves a rail by one
// step at most.
void WardrobePanel::SwipeLeft() {
    if (m_swipeArmed)
        NextBody();
    m_swipeArmed = false;
}
void WardrobePanel::SwipeRight() {
    if (m_swipeArmed)
        PreviousBody();
    m_swipeArmed = false;
}
void WardrobePanel::SwipeUp() {
    if (m_swipeArmed)
        NextHat();
    m_swipeArmed = false;
}
void WardrobePanel::SwipeDown() {
    if (m_swipeArmed)
        PreviousHat();
    m_swipeArmed = false;
}

void WardrobePanel::Browse(Kind kind, int step) {
    Wardrobe* wardrobe = Wardrobe::Instance();
    const int count = wardrobe ? wardrobe->Count(kind) : 0;
    if (count <= 0)
        return;
    int& index = kind == Kind::BODY ? m_body : m_hat;
    // Wraps both ways: with 6 looks, stepping back from 0 gives -1, then 5.
    index = ((index + step) % count + count) % count;
    // Looks the player does not own are tried on as well; nothing is stored by browsing.
    TryOn(m_body, m_hat);
    Refresh();
}

void WardrobePanel::Act(Kind kind) {
    Wardrobe* wardrobe = Wardrobe::Instance();
    if (!wardrobe)
        return;
    const int index = Browsed(kind);
    // Buy runs only for a look not yet owned, and a successful purchase falls through to Wear, so
    // one tap both buys and puts on. The racer needs no dressing here because Browse has already
    // tried the look on.
    if (!wardrobe->IsOwned(kind, index) && !wardrobe->Buy(kind, index)) {
        Refresh();
        return;  // too few coins: the card already says what it costs
    }
    wardrobe->Wear(kind, index);
    Refresh();
}

// Stores nothing: it moves both rails back to the looks the wardrobe reports as worn and takes any
// unconfirmed preview off the racer.
void WardrobePanel::WearChosen() {
    Wardrobe* wardrobe = Wardrobe::Instance();
    if (!wardrobe)
        return;
    m_body = wardrobe->WornBody();
    m_hat = wardrobe->WornHat();
    TryOn(m_body, m_hat);
    Refresh();
}

void WardrobePanel::TryOn(int body, int hat) {
    GameController* controller = GameController::Instance();
    Giraffe* racer = controller ? controller->PlayerGiraffe() : nullptr;
    Wardrobe* wardrobe = Wardrobe::Instance();
    // Leaving early without a racer or wardrobe keeps the shown pair as it was, so a later call
    // with the same looks still dresses the racer.
    if (!racer || !wardrobe || (body == m_shownBody && hat == m_shownHat))
        return;
    if (body != m_shownBody) {
        wardrobe->Dress(*racer, body, hat);
        racer->ShowNewBody();
    } else {
        // Passing -1 leaves the body alone, so changing only the hat does not set off ShowNewBody.
        wardrobe->Dress(*racer, -1, hat);
    }
    m_shownBody = body;
    m_shownHat = hat;
}

void WardrobePanel::Refresh() {
    RefreshRail(Kind::BODY, m_bodyName.Get(), m_bodyStatus.Get(), m_bodyButtonText.Get(),
                m_bodyButton.Get());
    RefreshRail(Kind::HAT, m_hatName.Get(), m_hatStatus.Get(), m_hatButtonText.Get(),
                m_hatButton.Get());
}

void WardrobePanel::RefreshRail(Kind kind, Text* name, Text* status, Text* buttonText,
                                Image* button) {
    Wardrobe* wardrobe = Wardrobe::Instance();
    if (!wardrobe)
        return;
    const Wardrobe::Look look = wardrobe->Describe(kind, Browsed(kind));
    if (name)
        name->SetText(look.name);
    if (status)
        status->SetText(StatusText(look));
    if (buttonText)
        buttonText->SetText(ActionText(look));
    if (button) {
        TBGameplay::SimpleBank* bank = TBGameplay::SimpleBank::Instance();
        const bool affordable = bank && bank->CanAfford(look.price);
        // The order of the cases matters: the price counts only for a look not yet owned, so an
        // owned look keeps the wear colour however few coins are left. An unaffordable look shares
        // the idle colour with the worn one.
        button->SetColor(look.worn    ? m_idleColor
                         : look.owned ? m_wearColor
                         : affordable ? m_buyColor
                                      : m_idleColor);
    }
}

ENGINE_REGISTER_COMPONENT(WardrobePanel);
