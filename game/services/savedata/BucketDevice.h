#pragma once
#include "game/services/savedata/BucketBase.h"

namespace TBCore {

/// Core bucket "BUCKET_DEVICE": device identity kept by the framework.
class BucketDevice final : public BucketBase {
public:
    /// The preferences-store key of this bucket.
    static constexpr const char* BUCKET_KEY = "BUCKET_DEVICE";

    /// Registers the keys this bucket owns.
    void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) override;
    /// "BUCKET_DEVICE".
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace TBCore
