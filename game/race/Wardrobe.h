#pragma once
// The player's looks: the six bodies (the liveries, in the order the level-ups unlock them)
// and the hats. A body is the player's once a level-up has unlocked it or once it is bought
// with coins (earlier than the level-ups would give it); the first body and the first hat are
// everyone's. Only a look the player has can be worn.
//
// What is worn is kept in the progress store: "WardrobeBody" (the chosen body + 1; 0 when none
// was chosen) with "WardrobeBodyAt" (the livery index when it was chosen) and "WardrobeHat" (the
// chosen hat + 1). A livery unlocked after the choice is put on, as a new look always was; a
// store without these keys wears the newest livery, as before the wardrobe. What was bought is
// kept in the rewards' save-data bucket.
//
// Scene: {"type": "Wardrobe", "m_bodyPrices": [0, 150, ...], "m_hatNames": ["Gold Top Hat", ...],
//         "m_hatPrices": [0, 60, ...], "m_hatMaterials": ["materials/racer/HatGold.json", ...]}
#include <memory>
#include <string>
#include <vector>

#include "game/services/MonoSingleton.h"

namespace engine {
class Material;
}
class Giraffe;

/// The bodies and hats, what they cost and which the player has and wears.
class Wardrobe : public TBCore::MonoSingleton<Wardrobe> {
public:
    /// The two rails of looks.
    enum class Kind { BODY = 0, HAT = 1 };
    /// One look as the wardrobe shows it.
    struct Look {
        std::string name;
        int price = 0;        ///< coins
        int unlockLevel = 0;  ///< the level (as shown, from 1) whose start unlocks it; 0: none
        bool owned = false;
        bool worn = false;
    };

    static constexpr const char* WORN_BODY_KEY = "WardrobeBody";
    static constexpr const char* WORN_BODY_AT_KEY = "WardrobeBodyAt";
    static constexpr const char* WORN_HAT_KEY = "WardrobeHat";

    static void Reflect(engine::TypeBuilder<Wardrobe>& t);
    /// Makes sure the bucket of what was bought is registered.
    void Init() override;

    /// Looks on a rail.
    int Count(Kind kind) const;
    /// A look of a rail (index wraps).
    Look Describe(Kind kind, int index) const;
    /// True when the player has the look: free, unlocked by the level-ups, or bought.
    bool IsOwned(Kind kind, int index) const;
    /// Coins the look costs (0 for the free ones).
    int Price(Kind kind, int index) const;
    /// The level, as shown from 1, at whose start the level-ups unlock a body; 0 for the first
    /// body and for bodies past the level-ups.
    static int UnlockLevel(int body);
    /// Buys a look the player does not have when the bank covers its price; true when bought.
    bool Buy(Kind kind, int index);
    /// Puts on a look the player has; false (and nothing changes) for one they do not.
    bool Wear(Kind kind, int index);
    /// The livery the player's racer wears.
    int WornBody() const;
    /// The hat the player's racer wears.
    int WornHat() const;
    /// Dresses a racer in a body (a negative one keeps the body it wears) and a hat.
    void Dress(Giraffe& giraffe, int body, int hat) const;

    /// Coins per body, in livery order; the first is free.
    std::vector<int> m_bodyPrices;
    /// Hats: names, coins (the first is free) and the material each hat's crown wears.
    std::vector<std::string> m_hatNames;
    std::vector<int> m_hatPrices;
    std::vector<std::shared_ptr<engine::Material>> m_hatMaterials;

private:
    static int Wrap(int index, int count);
    static int Bought(Kind kind);
};
