#pragma once
// A named bucket of save data: a table from full key (key plus sub-key) to value, persisted as
// one preferences-store string under the bucket's key. The stored document is
//   {"compressed":true, "data":"<Base64 of the gzip of the table's JSON>", "version":"0.0.1.0"}
// and a document without "compressed" (written before compression) is the table itself.
#include <map>
#include <set>
#include <string>

#include "game/services/savedata/SaveValue.h"

namespace engine {
class PreferencesStore;
}

namespace TBCore {

/// Base of every save-data bucket; each concrete bucket names its key and the keys it owns.
class BucketBase {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_COMPRESSED = "compressed";

    virtual ~BucketBase() = default;

    /// Registers the keys this bucket owns in keyBucketDict (key to bucket); the base owns none.
    virtual void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict);
    /// Drops keys of older builds from the table; the base does nothing.
    virtual void RemoveAnyOldKeys() {}
    /// Moves keys that now belong elsewhere; the base does nothing.
    virtual void TransferAnyKeysToAnotherBucket() {}
    /// The preferences-store key the bucket is stored under.
    virtual std::string GetBucketKey() const = 0;
    /// Runs after every load; the base does nothing.
    virtual void ProcessDataFromDisk() {}

    /// The value under fullKey, or nullptr.
    const SaveValue* Find(const std::string& fullKey) const;
    /// Adds or replaces the value under fullKey and marks the bucket changed.
    void SetValue(const std::string& fullKey, SaveValue value);
    /// Removes fullKey; marks the bucket changed only when the key was there. True if removed.
    bool RemoveValue(const std::string& fullKey);
    /// Empties the table, deletes the stored entry from store and marks the bucket changed.
    void DeleteAll(engine::PreferencesStore& store);
    /// The whole table.
    const SaveValue::Object& Data() const { return m_data; }
    /// True when the table has changes not yet written.
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    /// Replaces the table with the stored entry. An entry that cannot be read starts the bucket
    /// empty; its text is kept under a backup key (see BackupKeyFor) with a warning logged.
    void LoadFromDisk(engine::PreferencesStore& store);
    /// Writes the document into store when the table changed (store.Save is the caller's).
    void SaveToDisk(engine::PreferencesStore& store);
    /// The stored document of the current table.
    std::string BuildDocument() const;
    /// The key under which the n-th unreadable entry of bucketKey is kept.
    static std::string BackupKeyFor(const std::string& bucketKey, int n);

    /// Set when server data arrived (this game has no server; kept for the framework's shape).
    void SetRecievedRecentServerData(bool received) { m_recievedRecentServerData = received; }
    /// See SetRecievedRecentServerData.
    bool GetRecievedRecentServerData() const { return m_recievedRecentServerData; }

protected:
    /// Registers key as owned by this bucket; a key already owned elsewhere stays there (logged).
    void RegisterKey(std::map<std::string, BucketBase*>& keyBucketDict, const std::string& key);

    SaveValue::Object m_data;
    std::set<std::string> m_keysToRemove;
    std::set<std::string> m_keysToIgnoreOnServerLoad;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;

private:
    /// Keeps the unreadable stored entry under a backup key and starts the bucket empty.
    void SetAsideUnreadable(engine::PreferencesStore& store, const std::string& reason);
};

}  // namespace TBCore
