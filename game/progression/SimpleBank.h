#pragma once
// One money balance, kept in the kit's save-data bucket under "simple_bank_money". Every change
// is announced with the balance after it. The balance has no bounds: AddMoney with a negative
// amount may take it below zero; Purchase never does.
//
//   SimpleBank::MoneyValueChanged.Subscribe([](int64_t money) { ... });
//   if (SimpleBank::Instance()->Purchase(250)) ...
#include <cstdint>

#include "game/core/CoreCallback.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

/// The money balance.
class SimpleBank : public TBCore::MonoSingleton<SimpleBank> {
public:
    /// The balance after every change (and once at start-up).
    static inline TBCore::Events::CoreCallback<int64_t> MoneyValueChanged;

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<SimpleBank>& t);

    /// Singleton set-up: loads the balance and announces it. The kit's bucket is added to the
    /// save data first when the game did not register it, so the balance is kept.
    void Init() override;
    /// Adds money (negative subtracts), stores and announces.
    void AddMoney(int64_t money);
    /// Sets the balance, stores and announces.
    void OverrideMoney(int64_t money);
    /// Spends cost when the balance covers it (a balance equal to the cost does); false and no
    /// change otherwise.
    bool Purchase(int64_t cost);
    /// True when the balance covers cost.
    bool CanAfford(int64_t cost) const { return m_money >= cost; }

    int64_t Money() const { return m_money; }

    static void SendMoneyValueChanged(int64_t newValue);

    int64_t m_money = 0;

private:
    void Store();
    void AddMoneyFromData(int money) { AddMoney(money); }
};

}  // namespace TBGameplay
