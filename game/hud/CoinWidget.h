#pragma once
// Shows the bank's balance and counts changes up or down visibly: every m_valueDelay seconds
// the shown amount moves a quarter of the way to the real one (at least 1), landing exactly.
//
// From data: {"type": "CoinWidget", "m_currentMoney": "@coinText", "m_currencyPrefix": "$"}
#include <cstdint>
#include <string>

#include "engine/scene/TypeRegistry.h"
#include "game/hud/CounterWidget.h"

namespace engine {
class Text;
}

namespace TBGameplay {

/// The money counter.
class CoinWidget : public CounterWidget {
public:
    /// The step divisor of the count.
    static constexpr int32_t VALUE_INTERP_SPEED = 4;

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<CoinWidget>& t);

    /// The bank's change event.
    void HandleMoneyEarned(int64_t newAmmount) { SetValue(newAmmount, true); }
    /// Shows the bank's balance at once.
    void SetMoneyText();

    /// Creation: listens to the bank and shows its balance.
    void Awake();
    void OnDestroy();

    engine::Ref<engine::Text> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    float m_valueDelay = 0.03f;

protected:
    void Show(int64_t shown) override;
    int32_t StepDivisor() const override { return VALUE_INTERP_SPEED; }
    float StepDelay() const override { return m_valueDelay; }

private:
    uint64_t m_subscription = 0;
};

}  // namespace TBGameplay
