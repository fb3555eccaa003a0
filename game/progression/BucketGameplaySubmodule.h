#pragma once
// The save-data bucket of the gameplay kit's own keys (the simple bank's money and the kit's
// level counter). A project that uses those services adds it to its buckets.
#include "game/services/savedata/BucketBase.h"

/// The gameplay kit's bucket.
class BucketGameplaySubmodule final : public TBCore::BucketBase {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";
    static constexpr const char* SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";

    /// Registers the bank's and the level counter's keys.
    void AddKeys(std::map<std::string, TBCore::BucketBase*>& keyBucketDict) override;
    /// "BUCKET_GAMEPLAYSUBMODULE".
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};
