/*
 * Connects the bank's balance to the counting base class. The first value is shown at once; later
 * change events set a new target, and the base class calls Show for each step.
 */
#include "game/hud/CoinWidget.h"

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/hud/CounterText.h"
#include "game/progression/SimpleBank.h"

namespace TBGameplay {

void CoinWidget::Reflect(engine::TypeBuilder<CoinWidget>& t) {
    ENGINE_FIELD(t, m_currentMoney);
    ENGINE_FIELD(t, m_currencyPrefix);
    ENGINE_FIELD(t, m_currencySuffix);
    ENGINE_FIELD(t, m_valueDelay);
    t.Method("SetMoneyText", &CoinWidget::SetMoneyText);
}

void CoinWidget::SetMoneyText() {
    if (SimpleBank* bank = SimpleBank::Instance())
        SetValue(bank->Money(), false);
}

void CoinWidget::Show(int64_t shown) {
    // With the prefix "$" and no suffix, 1234567 reads "$1,234,567".
    if (engine::Text* text = m_currentMoney.Get())
        text->SetText(m_currencyPrefix + CounterText::Grouped(shown) + m_currencySuffix);
}

void CoinWidget::Awake() {
    engine::Ref<CoinWidget> self(this);
    // The handler holds a Ref instead of a bare pointer and checks it before each use.
    m_subscription = SimpleBank::MoneyValueChanged.Subscribe([self](int64_t money) {
        if (CoinWidget* widget = self.Get())
            widget->HandleMoneyEarned(money);
    });
    SetMoneyText();
}

void CoinWidget::OnDestroy() {
    SimpleBank::MoneyValueChanged.Unsubscribe(m_subscription);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::CoinWidget, CoinWidget);
