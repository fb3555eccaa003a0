/*
 * Works out what each look costs, whether the player has it and which one is worn, and carries out
 * buying, wearing and dressing. Prices and hats come from the reflected fields, bodies from
 * LiveryManager, purchases from one bit mask per rail in Tobrin, and the worn choice from
 * PlayerPrefs. Buy and Wear both consult IsOwned before storing anything, and WornBody and WornHat
 * consult it again when reading, so a stored choice that no longer holds gives way to a default.
 */
#include "game/race/Wardrobe.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/FieldCodec.h"
#include "engine/storage/PreferencesStore.h"
#include "game/progression/LiveryManager.h"
#include "game/progression/SimpleBank.h"
#include "game/race/BucketRewards.h"
#include "game/race/GameManager.h"
#include "game/racer/Giraffe.h"
#include "game/services/Tobrin.h"

using namespace engine;

void Wardrobe::Reflect(TypeBuilder<Wardrobe>& t) {
    ENGINE_FIELD(t, m_bodyPrices);
    ENGINE_FIELD(t, m_hatNames);
    ENGINE_FIELD(t, m_hatPrices);
    ENGINE_FIELD(t, m_hatMaterials);
}

void Wardrobe::Init() {
    BucketRewards::EnsureRegistered();
}

// C++ remainders keep the sign of the dividend, so the count is added before the second remainder:
// with 6 looks, -1 becomes 5 and 6 becomes 0. A count of zero gives 0, which is not a valid index,
// so callers check for an empty rail first.
int Wardrobe::Wrap(int index, int count) {
    return count > 0 ? ((index % count) + count) % count : 0;
}

int Wardrobe::Count(Kind kind) const {
    if (kind == Kind::HAT)
        return int(m_hatNames.size());
    LiveryManager* livery = LiveryManager::Instance();
    return livery ? livery->Count() : 0;
}

int Wardrobe::Bought(Kind kind) {
    return Tobrin::GetInt(
        kind == Kind::BODY ? BucketRewards::WARDROBE_BODIES : BucketRewards::WARDROBE_HATS, 0);
}

// An index beyond the price list costs 0, and IsOwned counts a price of 0 as free, so a look added
// without a price belongs to everyone.
int Wardrobe::Price(Kind kind, int index) const {
    const std::vector<int>& prices = kind == Kind::BODY ? m_bodyPrices : m_hatPrices;
    index = Wrap(index, Count(kind));
    return index > 0 && index < int(prices.size()) ? std::max(prices[size_t(index)], 0) : 0;
}

int Wardrobe::UnlockLevel(int body) {
    GameManager* progress = GameManager::Instance();
    if (!progress || body <= 0)
        return 0;
    // The finished race that moves the stored level onto a level-up level unlocks the next
    // livery: the k-th such level unlocks body k, and that level is the one played next.
    int unlocked = 0;
    // The counter goes up only on level-up levels. If the first two were indexes 2 and 5, body 2
    // would be found at 5 and give level 6 as shown.
    for (int level = 0; level < GameManager::LEVEL_UP_TABLE_LENGTH; ++level)
        if (progress->IsALevelUpLevel(level) && ++unlocked == body)
            return level + 1;
    return 0;
}

bool Wardrobe::IsOwned(Kind kind, int index) const {
    const int count = Count(kind);
    if (count <= 0)
        return false;
    index = Wrap(index, count);
    if (index == 0 || Price(kind, index) == 0)
        return true;
    // Level-ups unlock liveries in order, so each body up to the current livery index is the
    // player's.
    if (kind == Kind::BODY && index <= LiveryManager::GetCurrentLiveryIndex())
        return true;
    // Bit i of the mask stands for look i: a mask of 20 (bits 2 and 4) means looks 2 and 4 were
    // bought. The limit of 31 keeps the shift off the sign bit of a 32-bit int, and Buy refuses
    // the same indexes.
    return index < 31 && (Bought(kind) >> index & 1) != 0;
}

Wardrobe::Look Wardrobe::Describe(Kind kind, int index) const {
    Look look;
    const int count = Count(kind);
    if (count <= 0)
        return look;
    index = Wrap(index, count);
    if (kind == Kind::BODY) {
        LiveryManager* livery = LiveryManager::Instance();
        look.name = livery ? livery->GetLiveryName(index) : std::string();
        look.unlockLevel = UnlockLevel(index);
        look.worn = index == WornBody();
    } else {
        look.name = m_hatNames[size_t(index)];
        look.worn = index == WornHat();
    }
    look.price = Price(kind, index);
    look.owned = IsOwned(kind, index);
    return look;
}

bool Wardrobe::Buy(Kind kind, int index) {
    const int count = Count(kind);
    if (count <= 0)
        return false;
    index = Wrap(index, count);
    // Refused before the bank is asked, so no coins go on a look already owned or one the mask
    // cannot record.
    if (IsOwned(kind, index) || index >= 31)
        return false;
    TBGameplay::SimpleBank* bank = TBGameplay::SimpleBank::Instance();
    if (!bank || !bank->Purchase(Price(kind, index)))
        return false;
    Tobrin::SetInt(
        kind == Kind::BODY ? BucketRewards::WARDROBE_BODIES : BucketRewards::WARDROBE_HATS,
        Bought(kind) | (1 << index));
    // The coins spent and the look bought are kept together, at once.
    Tobrin::Save();
    const std::string name = Describe(kind, index).name;
    Log::Info("bought " + name, Name());
    nlohmann::json& bought = RunReport::Fields()["wardrobe_bought"];
    if (!bought.is_array())
        bought = nlohmann::json::array();
    bought.push_back(name);
    return true;
}

bool Wardrobe::Wear(Kind kind, int index) {
    const int count = Count(kind);
    if (count <= 0)
        return false;
    index = Wrap(index, count);
    if (!IsOwned(kind, index))
        return false;
    if (kind == Kind::BODY) {
        // Stored one higher so that a missing key, read as 0, means no choice. The livery index
        // beside it dates the choice: body 1 chosen at livery 3 is stored as 2 and 3, and once the
        // index becomes 4 WornBody returns 4 instead.
        PlayerPrefs::SetInt(WORN_BODY_KEY, index + 1);
        PlayerPrefs::SetInt(WORN_BODY_AT_KEY, LiveryManager::GetCurrentLiveryIndex());
    } else {
        PlayerPrefs::SetInt(WORN_HAT_KEY, index + 1);
    }
    PlayerPrefs::Save();
    return true;
}

int Wardrobe::WornBody() const {
    const int newest = LiveryManager::GetCurrentLiveryIndex();
    const int chosen = PlayerPrefs::GetInt(WORN_BODY_KEY, 0) - 1;
    // A livery unlocked since the choice is put on: the level-up screen has just shown it.
    if (chosen < 0 || PlayerPrefs::GetInt(WORN_BODY_AT_KEY, 0) != newest ||
        chosen >= Count(Kind::BODY) || !IsOwned(Kind::BODY, chosen))
        return newest;
    return chosen;
}

int Wardrobe::WornHat() const {
    const int chosen = PlayerPrefs::GetInt(WORN_HAT_KEY, 0) - 1;
    if (chosen < 0 || chosen >= Count(Kind::HAT) || !IsOwned(Kind::HAT, chosen))
        return 0;
    return chosen;
}

void Wardrobe::Dress(Giraffe& giraffe, int body, int hat) const {
    LiveryManager* livery = LiveryManager::Instance();
    if (livery && body >= 0)
        livery->SetGiraffeLivery(body, giraffe);
    const int hats = int(m_hatMaterials.size());
    // The first hat is the player's own colour, as every racer's hat is theirs.
    hat = Wrap(hat, std::max(Count(Kind::HAT), 1));
    // A hat without an entry in the material list gets null, just as hat 0 does.
    giraffe.SetHatMaterial(hat > 0 && hat < hats ? m_hatMaterials[size_t(hat)] : nullptr);
}

ENGINE_REGISTER_COMPONENT(Wardrobe);
