/*
 * Claims the device identifier key for this bucket through RegisterKey, where the first owner
 * wins.
 */
#include "game/services/savedata/BucketDevice.h"

namespace TBCore {

void BucketDevice::AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) {
    for (const char* key : {
             "vendor_id",
         })
        RegisterKey(keyBucketDict, key);
}

}  // namespace TBCore
