#pragma once
// The project's hook into the save data: a scene component that adds the project's own buckets
// to the core ones at start-up.
#include <memory>
#include <vector>

#include "game/services/BaseBehaviour.h"
#include "game/services/savedata/BucketBase.h"

namespace TBCore {

/// Supplies the project's buckets; this game has none, so the core buckets stand alone.
class SaveDataInterface : public BaseBehaviour {
public:
    /// Appends the project's buckets to bucketsToAdd, in the order they are to be registered.
    virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
};

}  // namespace TBCore
