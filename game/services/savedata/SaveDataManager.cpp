/*
 * Resolves a key to the bucket that owns it and forwards typed reads and writes there under
 * key+subKey. Initialise and AddBucket build the two lookup maps; until a key is registered
 * through AddKeys, reads of it give the default and writes are refused. Both maps hold raw
 * pointers to buckets owned by m_buckets, so a change to that vector has to keep them in step.
 * Typed reads decode through Read, writes funnel into SetValue, and SaveToDisk followed by
 * PlayerPrefs::Save carries the buckets' contents out.
 */
#include "game/services/savedata/SaveDataManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/services/savedata/BucketAudio.h"
#include "game/services/savedata/BucketDevice.h"
#include "game/services/savedata/BucketHaptic.h"
#include "game/services/savedata/BucketUseStats.h"
#include "game/services/savedata/SaveDataInterface.h"

namespace TBCore {

using engine::PlayerPrefs;

void SaveDataManager::Initialise(SaveDataInterface* del) {
    m_delegate = del;
    m_buckets.clear();
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();

    std::vector<std::unique_ptr<BucketBase>> created;
    created.push_back(std::make_unique<BucketDevice>());
    created.push_back(std::make_unique<BucketUseStats>());
    created.push_back(std::make_unique<BucketAudio>());
    created.push_back(std::make_unique<BucketHaptic>());
    if (m_delegate)
        m_delegate->CreateProjectBuckets(created);
    // The core buckets are pushed before the delegate runs, so unless it reorders the vector, a
    // project bucket reusing a core bucket key is the one dropped; it is destroyed together with
    // created.
    for (std::unique_ptr<BucketBase>& bucket : created) {
        if (!bucket)
            continue;
        const std::string bucketKey = bucket->GetBucketKey();
        if (m_storageKeyBucketDict.count(bucketKey)) {
            engine::Log::Error("a second save-data bucket with this key was ignored", bucketKey);
            continue;
        }
        // The raw pointer is taken before the move empties the unique_ptr. It stays valid
        // afterwards, because moving ownership, or growing m_buckets, does not relocate the bucket
        // itself.
        m_storageKeyBucketDict[bucketKey] = bucket.get();
        m_buckets.push_back(std::move(bucket));
    }
    for (auto& bucket : m_buckets)
        bucket->AddKeys(m_keyBucketDict);
    for (auto& bucket : m_buckets)
        bucket->LoadFromDisk(PlayerPrefs::Store());
    // Each pass finishes for the whole list before the next begins, so a transfer into a bucket
    // later in the list finds it already loaded, and old keys are dropped only after the transfers
    // have run.
    for (auto& bucket : m_buckets)
        bucket->TransferAnyKeysToAnotherBucket();
    for (auto& bucket : m_buckets)
        bucket->RemoveAnyOldKeys();
}

BucketBase* SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket,
                                       bool allowReplaceBucket) {
    if (!bucket)
        return nullptr;
    const std::string bucketKey = bucket->GetBucketKey();
    auto existing = m_storageKeyBucketDict.find(bucketKey);
    if (existing != m_storageKeyBucketDict.end()) {
        // The refused bucket is destroyed when the parameter goes out of scope and its keys are
        // not registered, so callers must go on with the returned pointer, not one they kept.
        if (!allowReplaceBucket)
            return existing->second;
        // Entries pointing at the old bucket go before the assignment below destroys it. A key
        // that the replacement does not register again then has no owner.
        for (auto it = m_keyBucketDict.begin(); it != m_keyBucketDict.end();)
            it = it->second == existing->second ? m_keyBucketDict.erase(it) : std::next(it);
        for (auto& slot : m_buckets) {
            if (slot.get() == existing->second)
                slot = std::move(bucket);
        }
        // The move left the parameter empty, so the new bucket is found again by its key; bucket
        // keys are unique within m_buckets, hence one slot matches.
        BucketBase* replaced = nullptr;
        for (auto& slot : m_buckets) {
            if (slot->GetBucketKey() == bucketKey)
                replaced = slot.get();
        }
        m_storageKeyBucketDict[bucketKey] = replaced;
        replaced->AddKeys(m_keyBucketDict);
        return replaced;
    }
    BucketBase* added = bucket.get();
    m_storageKeyBucketDict[bucketKey] = added;
    m_buckets.push_back(std::move(bucket));
    added->AddKeys(m_keyBucketDict);
    return added;
}

BucketBase* SaveDataManager::GetBucketForKey(const std::string& paramKey) const {
    auto it = m_keyBucketDict.find(paramKey);
    return it == m_keyBucketDict.end() ? nullptr : it->second;
}

const SaveValue* SaveDataManager::GetValue(const std::string& key,
                                           const std::string& subKey) const {
    BucketBase* bucket = GetBucketForKey(key);
    return bucket ? bucket->Find(key + subKey) : nullptr;
}

void SaveDataManager::LogTypeError(const std::string& key, const std::string& fullKey,
                                   const SaveValue& stored, const char* wanted) const {
    BucketBase* bucket = GetBucketForKey(key);
    engine::Log::Error("save-data key '" + fullKey + "' holds a " +
                           SaveValue::KindName(stored.GetKind()) + ", read as " + wanted +
                           "; the default is used",
                       bucket ? bucket->GetBucketKey() : key);
}

int32_t SaveDataManager::GetInt(const std::string& key, const std::string& subKey,
                                int32_t defaultValue) const {
    if (!GetBucketForKey(key))
        return defaultValue;
    bool absent = false;
    std::optional<int32_t> value = Read<int32_t>(key, subKey, absent);
    // A missing entry and one of the wrong kind both leave value empty; absent tells them apart.
    // Only the missing one falls back to the preferences store, so a mistyped entry yields
    // defaultValue.
    if (absent && PlayerPrefs::HasKey(key))
        return PlayerPrefs::GetInt(key, defaultValue);
    return value.value_or(defaultValue);
}

int64_t SaveDataManager::GetLong(const std::string& key, const std::string& subKey,
                                 int64_t defaultValue) const {
    // Read requires the flag, but it goes unused here: this getter has no preferences-store
    // fallback.
    bool absent = false;
    return Read<int64_t>(key, subKey, absent).value_or(defaultValue);
}

float SaveDataManager::GetFloat(const std::string& key, const std::string& subKey,
                                float defaultValue) const {
    if (!GetBucketForKey(key))
        return defaultValue;
    bool absent = false;
    std::optional<float> value = Read<float>(key, subKey, absent);
    if (absent && PlayerPrefs::HasKey(key))
        return PlayerPrefs::GetFloat(key, defaultValue);
    return value.value_or(defaultValue);
}

bool SaveDataManager::GetBool(const std::string& key, const std::string& subKey,
                              bool defaultValue) const {
    // The default passes through as 1 or 0 and so survives the comparison. A stored 2 reads as
    // false even when defaultValue is true.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

std::string SaveDataManager::GetString(const std::string& key, const std::string& subKey,
                                       const std::string& defaultValue) const {
    if (!GetBucketForKey(key))
        return defaultValue;
    bool absent = false;
    std::optional<std::string> value = Read<std::string>(key, subKey, absent);
    if (absent && PlayerPrefs::HasKey(key))
        return PlayerPrefs::GetString(key, defaultValue);
    return value.value_or(defaultValue);
}

bool SaveDataManager::SetValue(const std::string& key, const std::string& subKey, SaveValue value) {
    BucketBase* bucket = GetBucketForKey(key);
    if (!bucket) {
        engine::Log::Error("no save-data bucket owns key '" + key + "'; the value was not stored",
                           key + subKey);
        return false;
    }
    bucket->SetValue(key + subKey, std::move(value));
    return true;
}

void SaveDataManager::SetInt(const std::string& key, const std::string& subKey, int32_t value) {
    SetValue(key, subKey, SaveValueCodec<int32_t>::Encode(value));
}

void SaveDataManager::SetLong(const std::string& key, const std::string& subKey, int64_t value) {
    // The entry becomes a string: 5 is kept as "5", which GetLong parses back, while GetInt on the
    // same entry logs a type error and gives its default.
    SetValue(key, subKey, SaveValueCodec<int64_t>::Encode(value));
}

void SaveDataManager::SetFloat(const std::string& key, const std::string& subKey, float value) {
    // Checked ahead of SetValue, so a refused write leaves an earlier value under the same key
    // untouched.
    if (!std::isfinite(value)) {
        // The JSON text has no form for it, and the stored value would not load again.
        engine::Log::Error(
            "save-data key '" + key + subKey + "' was given a float that is not finite; not stored",
            key);
        return;
    }
    SetValue(key, subKey, SaveValueCodec<float>::Encode(value));
}

void SaveDataManager::SetBool(const std::string& key, const std::string& subKey, bool value) {
    SetValue(key, subKey, SaveValueCodec<bool>::Encode(value));
}

void SaveDataManager::SetString(const std::string& key, const std::string& subKey,
                                const std::string& value) {
    SetValue(key, subKey, SaveValueCodec<std::string>::Encode(value));
}

void SaveDataManager::DeleteKey(const std::string& key, const std::string& subKey) {
    // Unlike the setters, an unowned key is ignored here without an error.
    if (BucketBase* bucket = GetBucketForKey(key))
        bucket->RemoveValue(key + subKey);
}

void SaveDataManager::SaveToDisk() {
    for (auto& bucket : m_buckets)
        bucket->SaveToDisk(PlayerPrefs::Store());
}

void SaveDataManager::Save() {
    // The buckets must reach the store first; in the opposite order, PlayerPrefs::Save would miss
    // the changes they still hold.
    SaveToDisk();
    PlayerPrefs::Save();
}

void SaveDataManager::DoOnApplicationPause(bool pause) {
    if (pause)
        Save();
}

void SaveDataManager::DoOnApplicationQuit() {
    Save();
}

void SaveDataManager::DeleteAll() {
    // Buckets and key registrations stay in place, so setters keep working straight afterwards
    // without another Initialise.
    for (auto& bucket : m_buckets)
        bucket->DeleteAll(PlayerPrefs::Store());
}

}  // namespace TBCore
