/*
 * Holds the balance in m_money and writes it through to the save data on every change. Init first
 * makes sure a bucket owns the money key, then reads the balance and announces it. AddMoney,
 * OverrideMoney and a successful Purchase share one order: change the field, store it, then
 * announce, so a listener runs after the new balance has been handed to the save data.
 */
#include "game/progression/SimpleBank.h"

#include <memory>

#include "engine/storage/PreferencesStore.h"
#include "game/progression/BucketGameplaySubmodule.h"
#include "game/progression/GameplayEvents.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/savedata/SaveDataManager.h"

namespace TBGameplay {
namespace {

/// Without the kit's bucket among the save data the balance could neither load nor be stored:
/// every start would begin at 0 and every coin would be lost.
void EnsureKitBucket() {
    TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core();
    TBCore::SaveDataManager* saveData = core ? core->GetSaveDataManager() : nullptr;
    // A bucket that already answers for the key is left alone, so a second one never competes for
    // the same balance.
    if (!saveData || saveData->GetBucketForKey(BucketGameplaySubmodule::SIMPLE_BANK_MONEY))
        return;
    TBCore::BucketBase* bucket =
        saveData->AddBucket(std::make_unique<BucketGameplaySubmodule>(), false);
    // The new bucket is filled from disk here because Init reads the balance right after this
    // returns.
    if (bucket)
        bucket->LoadFromDisk(engine::PlayerPrefs::Store());
}

}  // namespace

void SimpleBank::Reflect(engine::TypeBuilder<SimpleBank>& t) {
    t.Method("AddMoney", &SimpleBank::AddMoneyFromData);
}

void SimpleBank::Init() {
    EnsureKitBucket();
    m_money = Tobrin::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::Store() {
    Tobrin::SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, m_money);
}

void SimpleBank::AddMoney(int64_t money) {
    m_money += money;
    Store();
    SendMoneyValueChanged(m_money);
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    Store();
    SendMoneyValueChanged(m_money);
}

bool SimpleBank::Purchase(int64_t cost) {
    // Refused before anything is touched, so a failed purchase neither stores nor announces. With
    // 250 coins, a cost of 250 passes and leaves 0, while 251 is refused.
    if (m_money < cost)
        return false;
    m_money -= cost;
    Store();
    SendMoneyValueChanged(m_money);
    return true;
}

void SimpleBank::SendMoneyValueChanged(int64_t newValue) {
    GameplayEvents::Send(MoneyValueChanged, newValue);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SimpleBank, SimpleBank);
