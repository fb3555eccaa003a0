#pragma once
// Display names for computer racers: a fixed table of 253 first names and nicknames in Latin
// script, Chinese, Japanese and Korean, shuffled once per run and then handed out in turn,
// starting over at the end.
#include <string>
#include <vector>

#include "game/services/MonoSingleton.h"

/// Hands out opponent names.
class RandomAINameManager : public TBCore::MonoSingleton<RandomAINameManager> {
public:
    /// Number of names in the table.
    static constexpr int NAME_COUNT = 253;

    /// Shuffles the table with draws from the seeded "opponent names" stream (never the clock).
    void Init() override;
    /// The next name of the shuffled table.
    std::string GetRandomName();
    /// The table in its initial order.
    static const std::vector<std::string>& InitialNames();
    /// Shuffles names so that every entry leaves its place (a single cycle through all places),
    /// drawing from the seeded "opponent names" stream.
    static void Shuffle(std::vector<std::string>& names);

    /// Index of the next name to hand out.
    int m_currentIndex = 0;
    /// The names, shuffled by Init.
    std::vector<std::string> m_nameList = InitialNames();
};
