/*
 * Claims the music and sound-effect keys for this bucket, unless another bucket registered them
 * first.
 */
#include "game/services/savedata/BucketAudio.h"

namespace TBCore {

void BucketAudio::AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) {
    for (const char* key : {
             "MUSIC_ENABLED",
             "SFX_ENABLED",
         })
        RegisterKey(keyBucketDict, key);
}

}  // namespace TBCore
