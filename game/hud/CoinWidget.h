#pragma once
// Shows the bank's balance and counts changes up or down visibly: every m_valueDelay seconds
// the shown amount moves a quarter of the way to the real one (at least 1), landing exactly.
//
// From data: {"type": "CoinWidget", "m_currentMoney": "@coinText", "m_currencyPrefix": "$"}
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Text;
}

namespace TBGameplay {

/// The money counter.
class CoinWidget : public engine::Component {
public:
    /// The step divisor of the count.
    static constexpr int32_t VALUE_INTERP_SPEED = 4;

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<CoinWidget>& t);

    /// A new target; animated counts from the last announced value, otherwise jumps.
    void SetValue(int64_t newValue, bool animate);
    /// The bank's change event.
    void HandleMoneyEarned(int64_t newAmmount) { SetValue(newAmmount, true); }
    /// Shows the bank's balance at once.
    void SetMoneyText();

    /// Creation: listens to the bank and shows its balance.
    void Awake();
    /// Counting runs while the widget is shown.
    void OnEnable();
    void OnDestroy();

    engine::Ref<engine::Text> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    float m_valueDelay = 0.03f;
    int64_t m_value = 0;
    int64_t m_followValue = 0;

private:
    engine::Sequence Count();
    void Refresh();
    uint64_t m_subscription = 0;
};

}  // namespace TBGameplay
