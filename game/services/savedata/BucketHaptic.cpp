/*
 * Claims the haptics switch key for this bucket through RegisterKey, where the first owner wins.
 */
#include "game/services/savedata/BucketHaptic.h"

namespace TBCore {

void BucketHaptic::AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) {
    for (const char* key : {
             "haptic_enabled",
         })
        RegisterKey(keyBucketDict, key);
}

}  // namespace TBCore
