// A second run of the game in one process meets the first run's state nowhere: after
// Engine::Reset a self-played race, with nothing reseeded by hand, ends exactly as the one
// before it did, and every process-wide handler list and counter is back at a fresh program's.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/storage/PreferencesStore.h"
#include "game/core/CoreEvents.h"
#include "game/events/CourseEvents.h"
#include "game/events/RaceEvents.h"
#include "game/hud/TimerWidget.h"
#include "game/input/TouchArea.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/GameplayEvents.h"
#include "game/progression/Ranking.h"
#include "game/race/AutoPlayer.h"

using namespace engine;

namespace {

class RaceResetTest : public RaceTest {
protected:
    /// Resets the engine, then self-plays level 1 (racers explode and respawn there) for 40 s.
    /// Nothing here seeds the random stream: only the reset may put it back.
    static uint64_t RaceAfterReset(RaceResetTest& test) {
        Engine::Get().Reset();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        test.LoadRace(1);
        GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        test.Seconds(40.0f);
        return RunReport::StateHash();
    }
};

TEST_F(RaceResetTest, ARaceAfterResetEndsAsTheRaceBeforeIt) {
    const uint64_t first = RaceAfterReset(*this);
    const uint64_t second = RaceAfterReset(*this);
    EXPECT_EQ(first, second) << "the second race met state the first one left behind";
}

TEST_F(RaceResetTest, ResetEmptiesEveryHandlerListAndCounter) {
    struct List {
        const char* name;
        std::function<void()> subscribe;
        std::function<bool()> handled;
    };
    using TBCore::Events::CoreEvents;
    using namespace TBGameplay;
    const List lists[] = {
        {"footfall", [] { RaceEvents::s_footfall.Subscribe([](Giraffe&, const Vector3&) {}); },
         [] { return RaceEvents::s_footfall.HasHandlers(); }},
        {"countdown", [] { RaceEvents::s_countdown.Subscribe([](int) {}); },
         [] { return RaceEvents::s_countdown.HasHandlers(); }},
        {"crusher slam", [] { CourseEvents::s_crusherSlam.Subscribe([](Crusher&, float) {}); },
         [] { return CourseEvents::s_crusherSlam.HasHandlers(); }},
        {"back pressed", [] { CoreEvents::SystemBackPressed.Subscribe([] {}); },
         [] { return CoreEvents::SystemBackPressed.HasHandlers(); }},
        {"level complete", [] { GameplayEvents::LevelComplete.Subscribe([] {}); },
         [] { return GameplayEvents::LevelComplete.HasHandlers(); }},
        {"ranking changed", [] { Ranking::RankingChanged.Subscribe([] {}); },
         [] { return Ranking::RankingChanged.HasHandlers(); }},
        {"level up", [] { ExperienceManager::LevelUp.Subscribe([](int32_t, int32_t) {}); },
         [] { return ExperienceManager::LevelUp.HasHandlers(); }},
        {"touch input", [] { TouchArea::Input.Subscribe([](TouchArea::PressType) {}); },
         [] { return TouchArea::Input.HasHandlers(); }},
    };
    for (const List& list : lists) {
        list.subscribe();
        ASSERT_TRUE(list.handled()) << list.name;
    }
    LoadRace(1);
    GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    Seconds(20.0f);  // the race's own handlers subscribe, the race clock fires its actions
    ASSERT_FALSE(Ranking::RankedPlayers().empty());
    Engine::Get().Reset();
    for (const List& list : lists)
        EXPECT_FALSE(list.handled()) << list.name << " kept a handler through the reset";
    EXPECT_EQ(TimerWidget::ActionTime(), 0);
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}

}  // namespace
