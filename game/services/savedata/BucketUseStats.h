#pragma once
#include "game/services/savedata/BucketBase.h"

namespace TBCore {

/// Core bucket "BUCKET_USE_STATS": the player's usage statistics.
class BucketUseStats final : public BucketBase {
public:
    /// The preferences-store key of this bucket.
    static constexpr const char* BUCKET_KEY = "BUCKET_USE_STATS";

    /// Registers the keys this bucket owns.
    void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) override;
    /// "BUCKET_USE_STATS".
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace TBCore
