/*
 * Checks the name table, its shuffle and the handing out of names. The table tests call static
 * functions and need no engine, while the last test goes through the shared instance and so uses
 * the engine fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "game/ai/RandomAINameManager.h"

using namespace engine;

TEST(RandomAINameManagerTable, HoldsTheNamesInTheirGroups) {
    const auto& names = RandomAINameManager::InitialNames();
    // An assert, because the fixed indexes below would read past the end of a shorter table.
    ASSERT_EQ(int(names.size()), RandomAINameManager::NAME_COUNT);
    // Three texts occur twice, so 253 entries hold 250 different texts.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 250u);
    EXPECT_EQ(names[0], "Aiden");
    EXPECT_EQ(names[62], "张伟");
    EXPECT_EQ(names[68], "李军 ") << "the trailing blank is part of the entry";
    EXPECT_EQ(names[82], "はると");
    EXPECT_EQ(names[93], "민준");
    EXPECT_EQ(names[103], "Baller");
    EXPECT_EQ(names[127], "Abigail");
    EXPECT_EQ(names[206], "王秀兰");
    EXPECT_EQ(names[207], "王秀兰");
    EXPECT_EQ(names[219], "서연");
    EXPECT_EQ(names[252], "Venus");
}

TEST(RandomAINameManagerTable, ShuffleMovesEveryEntry) {
    // Compare positions, not texts: three texts occur twice.
    for (uint32_t seed : {1u, 2u, 77u}) {
        Random::InitState(seed);
        std::vector<int> order(RandomAINameManager::NAME_COUNT);
        for (int i = 0; i < int(order.size()); ++i)
            order[size_t(i)] = i;
        std::vector<std::string> labels;
        for (int i : order)
            labels.push_back(std::to_string(i));
        // Each label is its own starting index, so afterwards the text at a place tells where that
        // entry came from.
        RandomAINameManager::Shuffle(labels);
        std::set<std::string> seen;
        for (int i = 0; i < int(labels.size()); ++i) {
            EXPECT_NE(labels[size_t(i)], std::to_string(i))
                << "entry " << i << " stayed, seed " << seed;
            seen.insert(labels[size_t(i)]);
        }
        EXPECT_EQ(seen.size(), labels.size());
        // A single cycle: following the permutation from 0 visits every place.
        int at = 0, steps = 0;
        // For example, {1, 2, 0} goes 0, 1, 2, 0 in three steps, one cycle over three places. {1,
        // 0, 3, 2} also moves every entry but is back at 0 after two steps of four, so it fails.
        // The bound on `steps` ends the loop if a faulty result never leads back to 0.
        do {
            at = std::stoi(labels[size_t(at)]);
            ++steps;
        } while (at != 0 && steps <= int(labels.size()));
        EXPECT_EQ(steps, int(labels.size()));
    }
}

class RandomAINameManagerTest : public EngineTest {};

TEST_F(RandomAINameManagerTest, NamesWrapAfterTheWholeTable) {
    RandomAINameManager* m = RandomAINameManager::Instance();
    std::multiset<std::string> handedOut;
    std::string first;
    for (int i = 0; i < RandomAINameManager::NAME_COUNT; ++i) {
        std::string name = m->GetRandomName();
        if (i == 0)
            first = name;
        handedOut.insert(name);
    }
    const auto& table = RandomAINameManager::InitialNames();
    // Multisets ignore the shuffled order but still count the texts that occur twice.
    EXPECT_EQ(handedOut, std::multiset<std::string>(table.begin(), table.end()));
    // The call after the last entry starts the same order again, with no new shuffle in between.
    EXPECT_EQ(m->GetRandomName(), first);
}
