#pragma once
// The save-data bucket of the race's rewards: the player's experience (the level reached and
// the XP gathered toward the next) and the looks bought in the wardrobe. The coins themselves
// are the bank's, in the gameplay kit's bucket.
#include <map>
#include <string>

#include "game/services/savedata/BucketBase.h"

/// The rewards' bucket.
class BucketRewards final : public TBCore::BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_REWARDS";
    static constexpr const char* EXPERIENCE_LEVEL = "experience_level";  ///< 0-based level
    static constexpr const char* EXPERIENCE_XP = "experience_xp";        ///< running total
    static constexpr const char* WARDROBE_BODIES = "wardrobe_bodies";    ///< bought, one bit each
    static constexpr const char* WARDROBE_HATS = "wardrobe_hats";        ///< bought, one bit each

    /// Registers the experience and wardrobe keys.
    void AddKeys(std::map<std::string, TBCore::BucketBase*>& keyBucketDict) override;
    /// "BUCKET_REWARDS".
    std::string GetBucketKey() const override { return BUCKET_KEY; }

    /// Adds this bucket (and the kit's, which holds the coins) to the running save data when
    /// the game has not, loading what the store holds: without them nothing earned would be
    /// kept. Does nothing without the services.
    static void EnsureRegistered();
};
