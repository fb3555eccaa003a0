/*
 * Tests the static facade through which the game reaches saved values, network state and pop-ups.
 * Without start-up it has nothing behind it, so reads give the caller's default and writes are
 * refused. Adding a Bootstrap starts the services, after which values go into buckets and Save
 * writes these to PlayerPrefs. The airplane-mode test skips Bootstrap and fills the core by hand.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "game/core/Bootstrap.h"
#include "game/core/CoreUIInterface.h"
#include "game/core/NetworkSettingsManager.h"
#include "game/core/PopUpInfo.h"
#include "game/services/Tobrin.h"

using namespace engine;
using TBCore::Umbrella;

class TobrinTest : public ServicesTest {
protected:
    // Any test that expects writes to stick has to call this first, or build a Bootstrap itself as
    // the pop-up test does.
    void StartServices() { GameObject::Create("Bootstrap")->AddComponent<TBCore::Bootstrap>(); }
};

TEST_F(TobrinTest, BeforeStartUpReadsGiveDefaultsAndWritesAreRefused) {
    LogCapture log;
    EXPECT_EQ(Tobrin::GetInt("MUSIC_ENABLED", 4), 4);
    EXPECT_EQ(Tobrin::GetString("current_install_version", "x"), "x");
    EXPECT_TRUE(Tobrin::CheckCanPlay());
    Tobrin::SetInt("MUSIC_ENABLED", 1);
    // The refused write names its key in the error, so a call made too early can be traced.
    EXPECT_TRUE(log.Contains("MUSIC_ENABLED", LogLevel::Error));
    Tobrin::Save();
    // Saving before start-up has to be harmless, and neither it nor the refused write may leave
    // anything in the store.
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
}

TEST_F(TobrinTest, TypedValuesThroughTheFacade) {
    StartServices();
    // Start-up has already counted this boot, so the value is 1 and not the default.
    EXPECT_EQ(Tobrin::GetInt("stats_boot_count", 0), 1);
    EXPECT_EQ(Tobrin::IncrementAndSetInt("total_number_of_plays"), 1);
    // The second argument is an empty sub-key and the third the step: 1 + 4 = 5.
    EXPECT_EQ(Tobrin::IncrementAndSetInt("total_number_of_plays", "", 4), 5);
    Tobrin::SetLong("stats_install_time", -5);
    EXPECT_EQ(Tobrin::GetLong("stats_install_time", 0), -5);
    EXPECT_EQ(Tobrin::GetLong("stats_session_finished_time_stamp", 77), 77);

    // A key ending in an underscore and a two-letter sub-key make one full key.
    Tobrin::SetString("vendor_id", "abc", "_de");
    // Looks past the facade into the bucket that owns vendor_id. The bucket is found by the bare
    // key, but the value is stored under the joined one.
    const TBCore::SaveValue* stored = Umbrella::Instance()
                                          .Core()
                                          ->GetSaveDataManager()
                                          ->GetBucketForKey("vendor_id")
                                          ->Find("vendor_id_de");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Tobrin::GetString("vendor_id", "", "_de"), "abc");

    // Owned but never written, with a bare preferences-store integer from before buckets.
    PlayerPrefs::SetInt("interstitials_watched", 12);
    EXPECT_EQ(Tobrin::GetInt("interstitials_watched", 0), 12);

    Tobrin::SetList<int32_t>("vendor_id", {3, 1, 2}, "_list");
    // The elements come back in the order given, 3, 1, 2, and not sorted.
    EXPECT_EQ(Tobrin::GetList<int32_t>("vendor_id", "_list"), (std::vector<int32_t>{3, 1, 2}));
    Tobrin::SetDictionary<std::string, bool>("vendor_id", {{"seen", true}}, "_flags");
    EXPECT_EQ((Tobrin::GetDictionary<std::string, bool>("vendor_id", "_flags")),
              (std::map<std::string, bool>{{"seen", true}}));

    Tobrin::Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("BUCKET_DEVICE"));
}

TEST_F(TobrinTest, CheckCanPlayLetsPlayGoOnInAirplaneMode) {
    struct Airplane final : TBCore::NetworkSettings {
        bool IsAirplaneMode() const override { return true; }
    };
    auto network = std::make_shared<TBCore::NetworkSettingsManager>();
    network->Initialise(nullptr, std::make_unique<Airplane>());
    // Only the network manager is supplied; the null services are not needed for the calls made
    // here.
    Umbrella::Instance().InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                network);
    EXPECT_TRUE(Tobrin::IsInAirplaneMode());
    bool called = false;
    EXPECT_TRUE(Tobrin::CheckCanPlay([&] { called = true; }));
    // Play is allowed by the return value alone; the callback stays unused.
    EXPECT_FALSE(called);
    // The first core access stays: a later initialisation does not replace it.
    TBCore::CoreAccess* first = Umbrella::Instance().Core();
    Umbrella::Instance().InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
    EXPECT_EQ(Umbrella::Instance().Core(), first);
}

TEST_F(TobrinTest, TheInformationPopUpShowsItsTextAndReportsItsClosing) {
    GameObject* bootstrapObject = GameObject::Create("Bootstrap");
    // Kept off until the interface, its template and the Bootstrap are joined up, so that
    // start-up, which runs when the object is switched on, finds them all.
    bootstrapObject->SetActive(false);
    auto* ui = bootstrapObject->AddComponent<TBCore::CoreUIInterface>();
    ui->m_popUpInfo =
        Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "PopUpInfo", "components":
            [{"type": "PopUpInfo", "m_bodyText": "Designer text"}]}]})"),
                           "templates/PopUpInfo.json");
    bootstrapObject->AddComponent<TBCore::Bootstrap>()->m_coreUIInterface =
        Ref<TBCore::CoreUIInterface>(ui);
    bootstrapObject->SetActive(true);

    int closed = 0;
    Tobrin::ShowPopUpInfo([&] { ++closed; }, "Come back tomorrow");
    GameObject* popUp = GameObject::Find("PopUpInfo");
    ASSERT_NE(popUp, nullptr);
    auto* info = popUp->GetComponent<TBCore::PopUpInfo>();
    // The text passed in replaces the one from the template. The second pop-up below passes none
    // and keeps the designer's.
    EXPECT_EQ(info->m_bodyText, "Come back tomorrow");
    EXPECT_EQ(closed, 0);
    // SendMessage returns how many receivers took the message, so 1 shows that the method can be
    // reached by name.
    EXPECT_EQ(popUp->SendMessage("Close"), 1);  // the close button's wiring
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::Find("PopUpInfo"), nullptr);

    Tobrin::ShowPopUpInfo([&] { ++closed; });
    EXPECT_EQ(GameObject::Find("PopUpInfo")->GetComponent<TBCore::PopUpInfo>()->m_bodyText,
              "Designer text");

    // A template without the pop-up component is reported and closes at once.
    ui->m_popUpInfo = Template::FromJson(
        nlohmann::json::parse(R"({"objects": [{"name": "Plain"}]})"), "templates/Plain.json");
    LogCapture log;
    Tobrin::ShowPopUpInfo([&] { ++closed; });
    EXPECT_TRUE(log.Contains("templates/Plain.json", LogLevel::Error));
    // The second pop-up was never closed, so the count goes from 1 to 2 through this call alone.
    // Closing at once keeps a caller from waiting for a pop-up that cannot appear.
    EXPECT_EQ(closed, 2);
}
