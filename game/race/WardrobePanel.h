#pragma once
// The wardrobe on the start screen: two rails of looks, the bodies and the hats, browsed with
// arrows or by swiping across the racer (left and right for the bodies, up and down for the
// hats). The racer on the start screen tries on what is browsed; each rail's card names the
// look and says whether it is worn, can be worn, or what it costs and at which level the
// level-ups would unlock it, and its button wears or buys it. Pressing play (or leaving the
// screen) puts the worn looks back on the racer before the race.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/race/Wardrobe.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The start screen's wardrobe.
class WardrobePanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WardrobePanel>& t);

    /// Browsing: the next or previous look of a rail (wrapping).
    void NextBody() { Browse(Wardrobe::Kind::BODY, 1); }
    void PreviousBody() { Browse(Wardrobe::Kind::BODY, -1); }
    void NextHat() { Browse(Wardrobe::Kind::HAT, 1); }
    void PreviousHat() { Browse(Wardrobe::Kind::HAT, -1); }
    /// A rail's button: wears the browsed look, or buys it (and wears it) when the coins cover
    /// its price.
    void BodyAction() { Act(Wardrobe::Kind::BODY); }
    void HatAction() { Act(Wardrobe::Kind::HAT); }
    /// Swipes across the racer (only those that began on the wardrobe's touch area count).
    void SwipeLeft();
    void SwipeRight();
    void SwipeUp();
    void SwipeDown();
    /// Puts the worn looks back on the start screen's racer (play pressed).
    void WearChosen();

    /// The browsed look of a rail.
    int Browsed(Wardrobe::Kind kind) const { return kind == Wardrobe::Kind::BODY ? m_body : m_hat; }
    /// The card's status line for a look.
    static std::string StatusText(const Wardrobe::Look& look);
    /// The button's caption for a look.
    static std::string ActionText(const Wardrobe::Look& look);

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void LateUpdate();

    engine::Ref<engine::Text> m_bodyName;
    engine::Ref<engine::Text> m_bodyStatus;
    engine::Ref<engine::Text> m_bodyButtonText;
    engine::Ref<engine::Image> m_bodyButton;
    engine::Ref<engine::Text> m_hatName;
    engine::Ref<engine::Text> m_hatStatus;
    engine::Ref<engine::Text> m_hatButtonText;
    engine::Ref<engine::Image> m_hatButton;
    /// Button colours: a look to wear, one to buy, one out of reach or already worn.
    engine::Color m_wearColor{0.25f, 0.75f, 0.35f, 1};
    engine::Color m_buyColor{1, 0.55f, 0.15f, 1};
    engine::Color m_idleColor{0.42f, 0.46f, 0.56f, 1};

private:
    void Browse(Wardrobe::Kind kind, int step);
    void Act(Wardrobe::Kind kind);
    void Refresh();
    void RefreshRail(Wardrobe::Kind kind, engine::Text* name, engine::Text* status,
                     engine::Text* buttonText, engine::Image* button);
    /// Dresses the start screen's racer in body and hat when it wears something else.
    void TryOn(int body, int hat);

    int m_body = 0;
    int m_hat = 0;
    int m_shownBody = -1;  // what the start screen's racer wears now (-1: not known)
    int m_shownHat = -1;
    bool m_swipeArmed = false;  // the press being swiped began on the wardrobe's touch area
    uint64_t m_touchSubscription = 0;
};
