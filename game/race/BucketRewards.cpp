/*
 * Routes the reward keys to this bucket and makes sure the running save data holds both it and the
 * coin bucket, each loaded from the preferences store right after it is added.
 */
#include "game/race/BucketRewards.h"

#include <memory>

#include "engine/storage/PreferencesStore.h"
#include "game/progression/BucketGameplaySubmodule.h"
#include "game/services/Umbrella.h"
#include "game/services/savedata/SaveDataManager.h"

void BucketRewards::AddKeys(std::map<std::string, TBCore::BucketBase*>& keyBucketDict) {
    BucketBase::AddKeys(keyBucketDict);
    RegisterKey(keyBucketDict, EXPERIENCE_LEVEL);
    RegisterKey(keyBucketDict, EXPERIENCE_XP);
    RegisterKey(keyBucketDict, WARDROBE_BODIES);
    RegisterKey(keyBucketDict, WARDROBE_HATS);
}

namespace {
template <class Bucket>
void AddIfMissing(TBCore::SaveDataManager& saveData, const char* ownedKey) {
    // One owned key stands for the whole bucket: when some bucket already answers to it, nothing
    // is added or loaded, so values held in memory are not replaced by stored ones.
    if (saveData.GetBucketForKey(ownedKey))
        return;
    if (TBCore::BucketBase* bucket = saveData.AddBucket(std::make_unique<Bucket>(), false))
        bucket->LoadFromDisk(engine::PlayerPrefs::Store());
}
}  // namespace

void BucketRewards::EnsureRegistered() {
    TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core();
    TBCore::SaveDataManager* saveData = core ? core->GetSaveDataManager() : nullptr;
    if (!saveData)
        return;
    AddIfMissing<BucketGameplaySubmodule>(*saveData, BucketGameplaySubmodule::SIMPLE_BANK_MONEY);
    AddIfMissing<BucketRewards>(*saveData, EXPERIENCE_LEVEL);
}
