/*
 * Checks that each GameplayEvents send function reaches the handlers of its own event in
 * subscription order, and how lists behave when handlers come and go. The events are shared by the
 * whole test program, so every test removes the handlers it added. One left behind would run in
 * later sends with a dangling reference to a local of a finished test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/GameplayEvents.h"

namespace {

struct HubEvent {
    const char* name;
    // Held by reference, so subscribing through this table reaches the shared event itself and not
    // a copy.
    GameplayEvents::Event<>& event;
    void (*send)();
};

std::vector<HubEvent> HubEvents() {
    return {
        {"LevelComplete", GameplayEvents::LevelComplete, &GameplayEvents::SendLevelCompleteEvent},
        {"GameOver", GameplayEvents::GameOver, &GameplayEvents::SendGameOverEvent},
        {"RestartedGame", GameplayEvents::RestartedGame, &GameplayEvents::SendRestartGameEvent},
        {"GameStarted", GameplayEvents::GameStarted, &GameplayEvents::SendGameStartedEvent}};
}

TEST(GameplayEventsTest, EachSendRaisesOnlyItsOwnEventInSubscriptionOrder) {
    const std::vector<HubEvent> events = HubEvents();
    for (const HubEvent& raised : events) {
        std::string calls;
        std::vector<std::pair<GameplayEvents::Event<>*, uint64_t>> ids;
        for (const HubEvent& e : events) {
            // The handler takes this name by value because the local ends with the iteration, long
            // before the send. The calls string can go by reference, since it outlives the
            // unsubscribing below.
            std::string name = e.name;
            ids.emplace_back(&e.event, e.event.Subscribe([&calls, name] { calls += name + "1 "; }));
            ids.emplace_back(&e.event, e.event.Subscribe([&calls, name] { calls += name + "2 "; }));
        }
        raised.send();
        // Eight handlers are listening at this point. When GameOver is raised the text must be
        // "GameOver1 GameOver2 ", and a handler of another event would show up by its own name.
        EXPECT_EQ(calls, std::string(raised.name) + "1 " + raised.name + "2 ");
        for (auto& [event, id] : ids)
            event->Unsubscribe(id);
        calls.clear();
        raised.send();
        EXPECT_EQ(calls, "") << "every handler removed: " << raised.name;
    }
}

TEST(GameplayEventsTest, TwiceSubscribedRunsTwiceAndUnsubscribingOnceLeavesOne) {
    int calls = 0;
    auto handler = [&calls] { ++calls; };
    GameplayEvents::SendGameOverEvent();  // nobody listens: nothing happens
    uint64_t first = GameplayEvents::GameOver.Subscribe(handler);
    uint64_t second = GameplayEvents::GameOver.Subscribe(handler);
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(calls, 2);
    GameplayEvents::GameOver.Unsubscribe(first);
    GameplayEvents::GameOver.Unsubscribe(first);        // already gone
    GameplayEvents::GameOver.Unsubscribe(second + 99);  // never subscribed
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(calls, 3);
    GameplayEvents::GameOver.Unsubscribe(second);
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(calls, 3);
}

TEST(GameplayEventsTest, ASendInProgressKeepsTheListItStartedWith) {
    // The first handler removes the second and adds a third: the raise in progress still runs
    // the second and not the third; the next raise runs the new list.
    std::string calls;
    // Declared before the first handler, which captures both by reference and reads them only when
    // it runs. A zero in third means the third handler has not been added yet.
    uint64_t second = 0, third = 0;
    uint64_t first = GameplayEvents::LevelComplete.Subscribe([&] {
        calls += "a";
        GameplayEvents::LevelComplete.Unsubscribe(second);
        if (!third)
            third = GameplayEvents::LevelComplete.Subscribe([&] { calls += "c"; });
    });
    second = GameplayEvents::LevelComplete.Subscribe([&] { calls += "b"; });
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(calls, "ab");
    GameplayEvents::SendLevelCompleteEvent();
    // The second send adds "a" and then "c". Removing second again changes nothing, and the
    // non-zero third stops another copy from being added.
    EXPECT_EQ(calls, "abac");
    GameplayEvents::LevelComplete.Unsubscribe(first);
    GameplayEvents::LevelComplete.Unsubscribe(third);
    EXPECT_FALSE(GameplayEvents::LevelComplete.HasHandlers());
}

}  // namespace
