/*
 * Checks the money balance and the named resource counters: what can be paid for, which changes
 * are announced and what survives a restart. Recorder objects subscribe to the static change
 * events and collect values in order, so a test can compare the whole sequence. Restart rebuilds
 * the services on the same store, after which instances must be fetched again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "game/core/Bootstrap.h"
#include "game/progression/ResourcesManager.h"
#include "game/progression/SimpleBank.h"
#include "game/services/Tobrin.h"

using namespace engine;
using TBGameplay::ResourcesManager;
using TBGameplay::SimpleBank;

namespace {

// Subscribes for its own lifetime. The handler holds this object's address, so a recorder must not
// be copied or moved, and the vector is declared first so that it exists before the subscription.
struct MoneyEvents {
    std::vector<int64_t> values;
    uint64_t id =
        SimpleBank::MoneyValueChanged.Subscribe([this](int64_t v) { values.push_back(v); });
    ~MoneyEvents() { SimpleBank::MoneyValueChanged.Unsubscribe(id); }
};

struct ResourceEvents {
    std::vector<std::string> lines;
    uint64_t id = ResourcesManager::ResourceValueChanged.Subscribe(
        [this](const std::string& name, int64_t v) {
            lines.push_back(name + " " + std::to_string(v));
        });
    ~ResourceEvents() { ResourcesManager::ResourceValueChanged.Unsubscribe(id); }
};

class BankAndResourcesTest : public ServicesTest {
protected:
    void StartServices() { GameObject::Create("Bootstrap")->AddComponent<TBCore::Bootstrap>(); }
    /// The game is closed (saving as it does on quit) and started again on the same store.
    void Restart() {
        // Saving comes first, while the objects holding the values still exist. The engine and the
        // Umbrella are then emptied so that the new Bootstrap does not meet old instances.
        Tobrin::Save();
        Engine::Get().Reset();
        TBCore::Umbrella::Instance().Clear();
        StartServices();
    }
};

TEST_F(BankAndResourcesTest, PurchasesNeedTheWholeCostAndEveryChangeIsAnnounced) {
    StartServices();
    // Must subscribe before the first Instance call, because that is when the loaded balance is
    // announced.
    MoneyEvents seen;
    SimpleBank* bank = SimpleBank::Instance();
    EXPECT_EQ(seen.values, (std::vector<int64_t>{0})) << "the loaded balance is announced";
    bank->OverrideMoney(100);
    EXPECT_TRUE(bank->CanAfford(100));
    EXPECT_TRUE(bank->Purchase(100));
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_FALSE(bank->CanAfford(1));
    EXPECT_FALSE(bank->Purchase(1));
    bank->AddMoney(10);
    bank->AddMoney(-30);
    EXPECT_EQ(bank->Money(), -20);
    EXPECT_FALSE(bank->Purchase(0)) << "a negative balance affords nothing";
    EXPECT_TRUE(bank->CanAfford(-20));
    // The override gives 100, the purchase 0, then +10 and -30 give 10 and -20. Refused purchases
    // and CanAfford add no entry.
    EXPECT_EQ(seen.values, (std::vector<int64_t>{0, 100, 0, 10, -20}));
}

TEST_F(BankAndResourcesTest, TheBalanceIsKeptInTheKitsBucketOverARestart) {
    StartServices();
    // Too large for 32 bits, so a narrowing anywhere on the way to the store and back would show.
    SimpleBank::Instance()->AddMoney(1234567890123);
    Restart();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 1234567890123);
    EXPECT_NE(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE"), "");
}

TEST_F(BankAndResourcesTest, ResourcesPurchaseAndPersistUnderTheirPrefix) {
    StartServices();
    ResourceEvents seen;
    ResourcesManager* resources = ResourcesManager::Instance();
    // Stored before registering, because RegisterResource reads the starting value from here.
    PlayerPrefs::SetString("Resource_gems", "12");
    resources->RegisterResource("gems");
    EXPECT_EQ(resources->GetResource("gems"), 12);
    EXPECT_TRUE(resources->Purchase("gems", 5));
    EXPECT_EQ(resources->GetResource("gems"), 7);
    // The purchase has written the new value without a separate save.
    EXPECT_EQ(PlayerPrefs::GetString("Resource_gems"), "7");
    EXPECT_FALSE(resources->Purchase("gems", 8));
    EXPECT_TRUE(resources->CanAfford("gems", 7));
    resources->Add("gems", 3);

    // An unregistered id is created by an override without reading the store first.
    PlayerPrefs::SetString("Resource_keys", "99");
    resources->OverrideValue("keys", 2);
    EXPECT_EQ(resources->GetResource("keys"), 2);
    // 12 - 5 is 7 and 7 + 3 is 10; the refused purchase of 8 leaves no line.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"gems 12", "gems 7", "gems 10", "keys 2"}));

    Restart();
    resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    EXPECT_EQ(resources->GetResource("gems"), 10);
}

TEST_F(BankAndResourcesTest, UnregisteredIdsAndBadStoredTextChangeNothing) {
    StartServices();
    ResourcesManager* resources = ResourcesManager::Instance();
    ResourceEvents seen;
    LogCapture log;
    EXPECT_EQ(resources->GetResource("coins"), 0);
    resources->Add("coins", 4);
    // A cost of 0 would fit a balance of 0, so the refusal comes from the missing registration.
    EXPECT_FALSE(resources->Purchase("coins", 0));
    EXPECT_FALSE(resources->CanAfford("coins", 0));
    EXPECT_FALSE(resources->IsRegistered("coins"));
    // GetResource, Add, Purchase and CanAfford log one error each, while IsRegistered stays
    // silent.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("\"coins\" is not registered", LogLevel::Error));
    EXPECT_FALSE(PlayerPrefs::HasKey("Resource_coins"));

    PlayerPrefs::SetString("Resource_stars", "lots");
    resources->RegisterResource("stars");
    resources->RegisterResource("stars");
    EXPECT_EQ(resources->GetResource("stars"), 0);
    EXPECT_TRUE(log.Contains("registered already", LogLevel::Error));
    // Unreadable text counts as 0, and the second registration announces nothing.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"stars 0"}));
}

}  // namespace
