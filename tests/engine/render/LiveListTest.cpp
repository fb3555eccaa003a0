#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/detail/LiveList.h"

using namespace engine;

namespace {

struct Thing : Object {};

std::vector<Thing*> Live(const detail::LiveList<Thing>& list) {
    return list.Items();
}

}  // namespace

TEST(LiveList, KeepsEnableOrderThroughRemovalsAndReenables) {
    std::vector<std::unique_ptr<Thing>> t;
    for (int i = 0; i < 5; ++i)
        t.push_back(std::make_unique<Thing>());
    detail::LiveList<Thing> list;
    for (auto& x : t)
        list.Add(x.get());
    list.Add(t[2].get());  // already there: keeps its place
    EXPECT_EQ(Live(list),
              (std::vector<Thing*>{t[0].get(), t[1].get(), t[2].get(), t[3].get(), t[4].get()}));
    list.Remove(t[1].get());
    list.Remove(t[1].get());  // not there any more: nothing happens
    list.Remove(t[3].get());
    EXPECT_EQ(Live(list), (std::vector<Thing*>{t[0].get(), t[2].get(), t[4].get()}));
    list.Add(t[1].get());  // enabled again: now the newest
    EXPECT_EQ(Live(list), (std::vector<Thing*>{t[0].get(), t[2].get(), t[4].get(), t[1].get()}));
    list.Remove(t[0].get());
    list.Remove(t[2].get());  // enough holes to close them up
    EXPECT_EQ(Live(list), (std::vector<Thing*>{t[4].get(), t[1].get()}));
    list.Remove(t[4].get());
    list.Add(t[4].get());
    EXPECT_EQ(Live(list), (std::vector<Thing*>{t[1].get(), t[4].get()}));
}

TEST(LiveList, AnObjectMadeInTheSlotOfOneDestroyedUnseenIsAnotherEntry) {
    detail::LiveList<Thing> list;
    auto keep = std::make_unique<Thing>();
    auto gone = std::make_unique<Thing>();
    list.Add(keep.get());
    list.Add(gone.get());
    const uint32_t slot = gone->Handle().index;
    gone.reset();  // destroyed without being removed
    auto next = std::make_unique<Thing>();
    ASSERT_EQ(next->Handle().index, slot) << "the registry reuses the freed slot";
    EXPECT_EQ(Live(list), (std::vector<Thing*>{keep.get()}));
    list.Remove(next.get());  // not in the list: must not take out the stale entry's neighbour
    EXPECT_EQ(Live(list), (std::vector<Thing*>{keep.get()}));
    list.Add(next.get());
    EXPECT_EQ(Live(list), (std::vector<Thing*>{keep.get(), next.get()}));
    list.Remove(next.get());
    EXPECT_EQ(Live(list), (std::vector<Thing*>{keep.get()}));
}

TEST(LiveList, MatchesAPlainOrderedListUnderRandomChurn) {
    // Renderers switched on and off every frame, objects destroyed with and without their
    // disable hook and new ones taking their slots: the list must read as the plain model does,
    // and its holes must not pile up.
    std::mt19937 rng(11);
    std::vector<std::unique_ptr<Thing>> pool;
    std::vector<Thing*> model;
    detail::LiveList<Thing> list;
    for (int i = 0; i < 40; ++i)
        pool.push_back(std::make_unique<Thing>());
    for (int step = 0; step < 20000; ++step) {
        const size_t pick = rng() % pool.size();
        Thing* t = pool[pick].get();
        switch (rng() % 8) {
            case 0:
            case 1:
            case 2:
                list.Add(t);
                if (std::find(model.begin(), model.end(), t) == model.end())
                    model.push_back(t);
                break;
            case 3:
            case 4:
            case 5:
                list.Remove(t);
                model.erase(std::remove(model.begin(), model.end(), t), model.end());
                break;
            case 6:  // destroyed after its disable hook
                list.Remove(t);
                [[fallthrough]];
            default:  // destroyed (perhaps unseen), a new object likely in the same slot
                model.erase(std::remove(model.begin(), model.end(), t), model.end());
                pool[pick].reset();
                pool[pick] = std::make_unique<Thing>();
                break;
        }
        ASSERT_EQ(Live(list), model) << "step " << step;
        ASSERT_LE(list.Capacity(), 2 * pool.size() + 2) << "step " << step;
    }
}
