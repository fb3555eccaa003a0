/*
 * Checks how the shared ranking is ordered, when it is sorted and when its listeners are told.
 * Changing a player's points only marks the ranking; the sort and the notification follow once, at
 * the end of the frame. The tests therefore change points, run a frame and then read the order as
 * a string of names. The list and its event are static, so listeners have to be removed before a
 * test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"

using namespace engine;
using TBGameplay::RankedPlayer;
using TBGameplay::Ranking;

namespace {

/// Counts RankingChanged for as long as it lives.
struct RankingListener {
    int calls = 0;
    // The handler keeps this object's address, so a listener has to stay where it was made. A copy
    // would also remove the original's subscription when it is destroyed.
    uint64_t id = Ranking::RankingChanged.Subscribe([this] { ++calls; });
    ~RankingListener() { Ranking::RankingChanged.Unsubscribe(id); }
};

class RankingTest : public EngineTest {
protected:
    RankedPlayer* Player(const std::string& name, int points, bool local = false) {
        auto* p = GameObject::Create(name)->AddComponent<RankedPlayer>();
        // Init changes the points as well, so it has to come before SetPoints or it would
        // overwrite them.
        p->Init(name, local);
        p->SetPoints(points);
        return p;
    }
    // Joins the names with spaces, best first, and gives an empty string for an empty ranking. An
    // entry whose player no longer exists yields null and is left out.
    static std::string Order() {
        std::string out;
        for (const auto& entry : Ranking::RankedPlayers())
            if (RankedPlayer* p = entry.Get())
                out += (out.empty() ? "" : " ") + p->GetName();
        return out;
    }
};

TEST_F(RankingTest, OrderIsPointsThenLocalPlayerThenNamesFromZ) {
    struct Entry {
        const char* name;
        int points;
        bool local;
    };
    struct Case {
        std::vector<Entry> players;
        const char* order;
    };
    // Higher points come first, then the local player, then names from Z to A without regard to
    // case. "Bert" comes before "anna" because b follows a; by character code the lower-case
    // "anna" would have come first.
    const Case cases[] = {
        {{{"low", 1, false}, {"high", 9, false}, {"mid", 5, true}}, "high mid low"},
        {{{"Bob", 10, false}, {"Me", 10, true}}, "Me Bob"},
        {{{"Me", 10, true}, {"Bob", 10, false}}, "Me Bob"},
        {{{"Anna", 7, false}, {"Zoe", 7, false}}, "Zoe Anna"},
        {{{"anna", 7, false}, {"Bert", 7, false}}, "Bert anna"},
        // Two local players on equal points have no "local first" between them: their names
        // decide, whichever way round they came in.
        {{{"Ada", 3, true}, {"Kim", 3, true}}, "Kim Ada"},
        {{{"Kim", 3, true}, {"Ada", 3, true}}, "Kim Ada"},
        {{{"Neg", -4, false}, {"Zero", 0, false}}, "Zero Neg"},
    };
    for (const Case& c : cases) {
        std::vector<RankedPlayer*> made;
        for (const Entry& e : c.players)
            made.push_back(Player(e.name, e.points, e.local));
        Frames(1);
        EXPECT_EQ(Order(), c.order);
        for (RankedPlayer* p : made)
            Engine::DestroyImmediate(p->GetGameObject());
        EXPECT_TRUE(Ranking::RankedPlayers().empty()) << "destroyed players leave the ranking";
    }
}

TEST_F(RankingTest, ChangesOfOneFrameGiveOneSortAndOneNotification) {
    RankedPlayer* a = Player("A", 0);
    RankedPlayer* b = Player("B", 0);
    Frames(1);
    RankingListener listener;
    // Creating the players has already caused sorting, so the checks below compare with this count
    // and not with a fixed number.
    uint64_t sorts = Ranking::SortCount();

    a->AddPoints(2);
    b->SetPoints(5);
    a->AddPoints(4);
    EXPECT_EQ(listener.calls, 0) << "nothing is told before the frame ends";
    Frames(1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(Ranking::SortCount(), sorts + 1);
    // A has 2 + 4 = 6 points against 5 for B.
    EXPECT_EQ(Order(), "A B");

    Frames(3);
    EXPECT_EQ(listener.calls, 1) << "no sort in frames without changes";
    EXPECT_EQ(Ranking::SortCount(), sorts + 1);

    // Init and Reset change points without asking for a sort; the next mark sorts them in.
    b->Reset();
    a->Init("A", false);
    Frames(1);
    EXPECT_EQ(listener.calls, 1);
    b->AddPoints(1);
    Frames(1);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(Order(), "B A");
}

TEST_F(RankingTest, RegisteringTwiceKeepsOneEntryAndAListenerMayChangePoints) {
    RankedPlayer* a = Player("A", 1);
    RankedPlayer* b = Player("B", 2);
    // The player is already in the ranking from its creation, as the unregistered-by-hand B shows,
    // so this second registration must not add an entry.
    Ranking::RegisterElement(a);
    Frames(1);
    ASSERT_EQ(Ranking::RankedPlayers().size(), 2u);

    // Points changed from inside the notification are sorted after the next frame.
    bool once = true;
    uint64_t id = Ranking::RankingChanged.Subscribe([&] {
        // The exchange returns true on the first call only, so later notifications do not set the
        // points again. B leads by 3 to 1 in this sort, and A's 10 points count only in the next
        // one.
        if (std::exchange(once, false))
            a->SetPoints(10);
    });
    b->AddPoints(1);
    Frames(1);
    EXPECT_EQ(Order(), "B A");
    Frames(1);
    EXPECT_EQ(Order(), "A B");
    Ranking::RankingChanged.Unsubscribe(id);

    Ranking::DeregisterElement(b);
    // Removing a player who is no longer in the list leaves the others in place.
    Ranking::DeregisterElement(b);
    EXPECT_EQ(Order(), "A");
    Ranking::Clear();
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}

}  // namespace
