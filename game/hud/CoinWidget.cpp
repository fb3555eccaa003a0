#include "game/hud/CoinWidget.h"

#include "engine/ui/Text.h"
#include "game/hud/CounterText.h"
#include "game/progression/SimpleBank.h"

namespace TBGameplay {

void CoinWidget::Reflect(engine::TypeBuilder<CoinWidget>& t) {
    t.Field("m_currentMoney", &CoinWidget::m_currentMoney);
    t.Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix);
    t.Field("m_currencySuffix", &CoinWidget::m_currencySuffix);
    t.Field("m_valueDelay", &CoinWidget::m_valueDelay);
    t.Method("SetMoneyText", &CoinWidget::SetMoneyText);
}

void CoinWidget::SetValue(int64_t newValue, bool animate) {
    if (!animate)
        m_followValue = newValue;
    else if (newValue != m_value)
        m_followValue = m_value;
    m_value = newValue;
    Refresh();
}

void CoinWidget::SetMoneyText() {
    if (SimpleBank* bank = SimpleBank::Instance())
        SetValue(bank->Money(), false);
}

void CoinWidget::Refresh() {
    if (engine::Text* text = m_currentMoney.Get())
        text->SetText(m_currencyPrefix + CounterText::Grouped(m_followValue) + m_currencySuffix);
}

void CoinWidget::Awake() {
    engine::Ref<CoinWidget> self(this);
    m_subscription = SimpleBank::MoneyValueChanged.Subscribe([self](int64_t money) {
        if (CoinWidget* widget = self.Get())
            widget->HandleMoneyEarned(money);
    });
    SetMoneyText();
}

void CoinWidget::OnEnable() {
    StartSequence(Count());
}

void CoinWidget::OnDestroy() {
    SimpleBank::MoneyValueChanged.Unsubscribe(m_subscription);
}

engine::Sequence CoinWidget::Count() {
    for (;;) {
        if (m_followValue != m_value) {
            m_followValue = CounterText::StepToward(m_followValue, m_value, VALUE_INTERP_SPEED);
            Refresh();
        }
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::CoinWidget, CoinWidget);
