#pragma once
#include "game/services/savedata/BucketBase.h"

namespace TBCore {

/// Core bucket "Audio": the player's music and sound-effect switches.
class BucketAudio final : public BucketBase {
public:
    /// The preferences-store key of this bucket.
    static constexpr const char* BUCKET_KEY = "Audio";

    /// Registers the keys this bucket owns.
    void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) override;
    /// "Audio".
    std::string GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace TBCore
