/*
 * Builds small first scenes around a Bootstrap component and checks what starting, pausing,
 * quitting, restarting and destroying it do to the services reached through Umbrella. Activating
 * the bootstrap's object wakes it, which fills the hub and then switches on the listed waiting
 * objects, and these log whether the hub was ready for them. The tests then compare that log, the
 * saved statistics and the hub's pointers. The storage permission is requested a frame later, so
 * the tests that deny it install their platform before making the scene and run one frame before
 * looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/Bootstrap.h"
#include "game/core/CoreEvents.h"
#include "game/core/DeviceSettingsManager.h"
#include "game/core/Permission.h"
#include "game/core/UseStatsManager.h"
#include "game/services/Tobrin.h"
#include "game/services/haptics/HapticsManager.h"

using namespace engine;
using TBCore::Bootstrap;
using TBCore::Umbrella;

namespace {

// Filled from ServiceUser::Awake, which has no other way to reach the running test. It outlives a
// single test, so SetUp clears it; otherwise entries of an earlier scene would spoil the
// comparisons.
std::vector<std::string> g_events;

/// Stands for a game object that needs the services when it is created.
class ServiceUser final : public Component {
public:
    void Awake() {
        Umbrella& hub = Umbrella::Instance();
        g_events.push_back(Name() + (hub.Core() && hub.Audio() && hub.Haptics()
                                         ? " saw the services"
                                         : " came too early"));
        m_bootsAtAwake = Tobrin::GetInt("stats_boot_count", 0);
    }
    // Neither the counter nor its default of 0 yields -1, so this value means that Awake has not
    // run.
    int m_bootsAtAwake = -1;
};

class BootstrapTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        g_events.clear();
    }
    /// A first scene: the bootstrap (activated last, as a scene load creates it) and waiting
    /// objects, inactive and listed in order.
    Bootstrap* MakeFirstScene(const std::vector<std::string>& waiting) {
        GameObject* go = GameObject::Create("Bootstrap");
        // Switched off before the component is added, so that the bootstrap does not wake while
        // its list is still empty.
        go->SetActive(false);
        auto* bootstrap = go->AddComponent<Bootstrap>();
        for (const std::string& name : waiting) {
            GameObject* w = GameObject::Create(name);
            w->SetActive(false);
            w->AddComponent<ServiceUser>();
            bootstrap->m_sceneExecutionOrder.emplace_back(w);
        }
        // The whole start happens inside this call: when it returns, the hub is filled and the
        // waiting objects have woken, so callers can check without running a frame.
        go->SetActive(true);
        return bootstrap;
    }
};

}  // namespace

TEST_F(BootstrapTest, ServicesExistBeforeTheWaitingObjectsAreSwitchedOnInOrder) {
    Bootstrap* bootstrap = MakeFirstScene({"GameController", "RaceCamera", "Hud"});
    EXPECT_EQ(Bootstrap::Instance(), bootstrap);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"GameController saw the services",
                                        "RaceCamera saw the services", "Hud saw the services"}));
    for (const auto& waiting : bootstrap->m_sceneExecutionOrder) {
        EXPECT_TRUE(waiting->ActiveSelf());
        EXPECT_EQ(waiting->GetComponent<ServiceUser>()->m_bootsAtAwake, 1);  // statistics ran first
    }
    // Still 1 after three waiting objects were switched on: the boot is counted per start, not per
    // object.
    EXPECT_EQ(Tobrin::GetInt("stats_boot_count", 0), 1);

    // The service objects exist and survive scene loads with the bootstrap.
    for (const char* name : {"AppDelegateLoudspeaker", "DeviceSettingsManager", "Haptics"}) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->GetScene()->IsPersistent()) << name;
    }
    EXPECT_TRUE(bootstrap->GetGameObject()->GetScene()->IsPersistent());
    EXPECT_EQ(Umbrella::Instance().Haptics()->Manager(), bootstrap->GetHapticsManager());
    EXPECT_EQ(Umbrella::Instance().Core()->GetUseStats(), bootstrap->GetUseStatsManager());
    // Only persistent objects outlast this load, and the equal pointer below shows that the same
    // bootstrap lived on rather than a new one taking its place.
    LoadEmptySceneAlone();
    EXPECT_EQ(Bootstrap::Instance(), bootstrap);
    EXPECT_NE(GameObject::Find("Haptics"), nullptr);
}

TEST_F(BootstrapTest, ASecondBootstrapDestroysItselfAndLeavesTheHubAlone) {
    MakeFirstScene({"GameController"});
    TBCore::CoreAccess* core = Umbrella::Instance().Core();
    TBCore::HapticsAccess* haptics = Umbrella::Instance().Haptics();
    const int boots = Tobrin::GetInt("stats_boot_count", 0);
    // Drops the first scene's entry, so an empty log further down proves that LaterUser never
    // woke.
    g_events.clear();

    Bootstrap* second = MakeFirstScene({"LaterUser"});
    // Both Refs are taken before the frame in which the second bootstrap goes. The raw pointer
    // must not be used after that frame, while a Ref to a destroyed object tests false.
    Ref<GameObject> secondObject(second->GetGameObject());
    Ref<GameObject> laterUser(second->m_sceneExecutionOrder[0]);
    Frames(1);
    EXPECT_FALSE(secondObject) << "its own object is destroyed";
    EXPECT_FALSE(laterUser->ActiveSelf()) << "it started nothing";
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(Umbrella::Instance().Core(), core);
    EXPECT_EQ(Umbrella::Instance().Haptics(), haptics);
    EXPECT_EQ(Tobrin::GetInt("stats_boot_count", 0), boots);
    EXPECT_NE(Bootstrap::Instance(), nullptr);
}

TEST_F(BootstrapTest, PauseAndQuitReachTheServicesBetweenThePriorityRounds) {
    using TBCore::Events::CoreEvents;
    MakeFirstScene({});
    std::vector<std::string> order;
    // Evaluated when a handler runs, so it shows whether the statistics were already stored at
    // that moment. On pause the answer changes between the high and the low round, which places
    // the save between them. It only tests that the key exists, so both resume rounds read "saved"
    // from the earlier pause.
    auto stored = [] { return PlayerPrefs::HasKey("BUCKET_USE_STATS") ? "saved" : "unsaved"; };
    uint64_t ids[4] = {
        CoreEvents::highPriorityOnApplicationPause.Subscribe([&](bool p) {
            order.push_back(std::string("high ") + (p ? "pause " : "resume ") + stored());
        }),
        CoreEvents::lowPriorityOnApplicationPause.Subscribe([&](bool p) {
            order.push_back(std::string("low ") + (p ? "pause " : "resume ") + stored());
        }),
        CoreEvents::highPriorityOnApplicationQuit.Subscribe([&] { order.push_back("high quit"); }),
        CoreEvents::lowPriorityOnApplicationQuit.Subscribe([&] { order.push_back("low quit"); }),
    };
    Engine::Get().SetPaused(true);
    Engine::Get().SetPaused(false);
    // Changed after the pause has done its saving, so storing this value is left to the quit.
    Tobrin::SetInt("MUSIC_ENABLED", 0);
    Engine::Get().Quit();
    // The events are static and the handlers capture locals by reference. Left subscribed, they
    // would write to a dead vector on the next pause or quit in another test.
    CoreEvents::highPriorityOnApplicationPause.Unsubscribe(ids[0]);
    CoreEvents::lowPriorityOnApplicationPause.Unsubscribe(ids[1]);
    CoreEvents::highPriorityOnApplicationQuit.Unsubscribe(ids[2]);
    CoreEvents::lowPriorityOnApplicationQuit.Unsubscribe(ids[3]);

    EXPECT_EQ(order, (std::vector<std::string>{"high pause unsaved", "low pause saved",
                                               "high resume saved", "low resume saved", "high quit",
                                               "low quit"}));
    // The start itself adds no session; the one pause and resume pair does.
    EXPECT_EQ(Tobrin::GetInt("stats_session_count", 0), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Audio")) << "quit saves";
}

TEST_F(BootstrapTest, StoragePermissionIsAskedOncePerInstall) {
    auto platform = std::make_unique<TBCore::PermissionDesktop>();
    platform->m_denied = {TBCore::Permission::EXTERNAL_STORAGE_WRITE};
    // Ownership moves to Permission on the next line, so this plain pointer is kept for reading
    // the requests. It must be replaced once another platform is set.
    TBCore::PermissionDesktop* desktop = platform.get();
    TBCore::Permission::SetCurrent(std::move(platform));

    MakeFirstScene({});
    EXPECT_TRUE(desktop->m_requests.empty()) << "asked on the first frame, not on creation";
    Frames(1);
    EXPECT_EQ(desktop->m_requests,
              std::vector<std::string>{TBCore::Permission::EXTERNAL_STORAGE_WRITE});
    EXPECT_EQ(PlayerPrefs::GetInt(Bootstrap::KEY_PERMISSIONS_ASKED), 1);

    // The next start of the same install (a fresh program on the same saved data) does not ask
    // again.
    Engine::Get().Reset();
    // A new platform begins with an empty request list, and access is denied again, so only the
    // saved flag can hold the request back.
    auto restarted = std::make_unique<TBCore::PermissionDesktop>();
    restarted->m_denied = {TBCore::Permission::EXTERNAL_STORAGE_WRITE};
    desktop = restarted.get();
    TBCore::Permission::SetCurrent(std::move(restarted));
    MakeFirstScene({});
    Frames(1);
    EXPECT_TRUE(desktop->m_requests.empty());
}

TEST_F(BootstrapTest, ADesktopWithStorageAccessIsNeverAsked) {
    MakeFirstScene({});
    Frames(1);
    // The reference form of the cast throws if some other platform is current, so the test cannot
    // pass by looking at the wrong one.
    auto& desktop = dynamic_cast<TBCore::PermissionDesktop&>(TBCore::Permission::Current());
    EXPECT_TRUE(desktop.m_requests.empty());
    // The flag records that a request was made, not that access was checked, so it stays 0 here.
    EXPECT_EQ(PlayerPrefs::GetInt(Bootstrap::KEY_PERMISSIONS_ASKED), 0);
}

TEST_F(BootstrapTest, TheHubIsEmptiedWhenTheLiveBootstrapGoes) {
    MakeFirstScene({});
    // Makes sure the hub was filled first; otherwise the null checks after the reset would prove
    // nothing.
    ASSERT_NE(Umbrella::Instance().Core(), nullptr);
    Engine::Get().Reset();
    // The hub can still be reached after the reset, so the bootstrap has to take its pointers out
    // as it goes, or callers would receive dangling ones.
    EXPECT_EQ(Umbrella::Instance().Core(), nullptr);
    EXPECT_EQ(Umbrella::Instance().Haptics(), nullptr);
    EXPECT_EQ(Bootstrap::Instance(), nullptr);
}
