/*
 * Adds two keys to those BucketBase registers; the level key must equal GameProgressManager's.
 */
#include "game/progression/BucketGameplaySubmodule.h"

void BucketGameplaySubmodule::AddKeys(std::map<std::string, TBCore::BucketBase*>& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, SIMPLE_BANK_MONEY);
    RegisterKey(keyBucketDict, PROGRESS_MANAGER_LEVEL);
}
