#pragma once
#include "game/services/savedata/BucketBase.h"

namespace TBCore {

/// Core bucket "BUCKET_HAPTIC_MANAGER": the player's haptics switch.
class BucketHaptic final : public BucketBase {
public:
    /// The preferences-store key of this bucket.
    static constexpr const char* BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";

    /// Registers the keys this bucket owns.
    void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) override;
    /// "BUCKET_HAPTIC_MANAGER".
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace TBCore
