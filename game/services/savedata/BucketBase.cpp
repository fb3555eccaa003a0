/*
 * Keeps a bucket's table in memory and moves it to and from a single entry of the preferences
 * store. SetValue, RemoveValue and DeleteAll mark their changes in m_needsSaveToDisk, which
 * SaveToDisk tests and then clears. Saving turns the table into JSON, gzip, Base64 and an outer
 * JSON document, and LoadFromDisk undoes those steps in reverse. When a step fails on the way in,
 * the stored entry moves to a backup key and the table stays empty, so the caller of a load has no
 * error to handle.
 */
#include "game/services/savedata/BucketBase.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/services/BuildInfo.h"
#include "game/services/savedata/Base64.h"
#include "game/services/savedata/Gzip.h"
#include "game/services/savedata/SaveDataJson.h"

namespace TBCore {

void BucketBase::AddKeys(std::map<std::string, BucketBase*>&) {}

void BucketBase::RegisterKey(std::map<std::string, BucketBase*>& keyBucketDict,
                             const std::string& key) {
    // emplace leaves an existing entry alone, so the first bucket to register a key keeps it and
    // the order of registration decides ownership. The same bucket registering a key twice is
    // silent.
    auto [it, added] = keyBucketDict.emplace(key, this);
    if (!added && it->second != this) {
        engine::Log::Error("save-data key '" + key + "' is already owned by bucket '" +
                               it->second->GetBucketKey() + "'; it stays there",
                           GetBucketKey());
    }
}

// The pointer leads into m_data, so it must not be kept across removal of that key, DeleteAll or a
// load.
const SaveValue* BucketBase::Find(const std::string& fullKey) const {
    auto it = m_data.find(fullKey);
    return it == m_data.end() ? nullptr : &it->second;
}

void BucketBase::SetValue(const std::string& fullKey, SaveValue value) {
    // The old value is not compared, so storing an equal value still causes a write at the next
    // save.
    m_data[fullKey] = std::move(value);
    m_needsSaveToDisk = true;
}

bool BucketBase::RemoveValue(const std::string& fullKey) {
    if (m_data.erase(fullKey) == 0)
        return false;
    m_needsSaveToDisk = true;
    return true;
}

void BucketBase::DeleteAll(engine::PreferencesStore& store) {
    m_data.clear();
    store.DeleteKey(GetBucketKey());
    // With the flag set, the next SaveToDisk puts an entry back, this time holding an empty table.
    m_needsSaveToDisk = true;
}

std::string BucketBase::BackupKeyFor(const std::string& bucketKey, int n) {
    return bucketKey + ".corrupt-" + std::to_string(n);
}

void BucketBase::LoadFromDisk(engine::PreferencesStore& store) {
    // Changes not yet saved are dropped here. An absent entry or an empty string leaves the table
    // empty, with no backup and no warning.
    m_data.clear();
    m_needsSaveToDisk = false;
    std::optional<engine::PrefValue> stored = store.Get(GetBucketKey());
    if (stored) {
        const std::string* text = std::get_if<std::string>(&*stored);
        if (!text) {
            SetAsideUnreadable(store, "the entry is not text");
        } else if (!text->empty()) {
            engine::Result<SaveValue> document = SaveDataJson::Parse(*text);
            const SaveValue::Object* object =
                document ? document->As<SaveValue::Object>() : nullptr;
            if (!document) {
                SetAsideUnreadable(store, "not valid JSON (" + document.Error() + ")");
            } else if (!object) {
                SetAsideUnreadable(store, "the document is not a JSON object");
            } else {
                auto compressed = object->find(KEY_COMPRESSED);
                if (compressed == object->end() || compressed->second == SaveValue(false)) {
                    m_data = *object;  // written before compression existed: the table itself
                } else if (compressed->second != SaveValue(true)) {
                    SetAsideUnreadable(store, "\"compressed\" is not true or false");
                } else {
                    auto data = object->find(KEY_DATA);
                    const std::string* encoded =
                        data == object->end() ? nullptr : data->second.As<std::string>();
                    // Each stage runs only if the one before it succeeded; otherwise it gets an
                    // empty result. The checks below go in the same order, so the first stage that
                    // failed supplies the logged reason and the blank Failure messages are never
                    // read.
                    std::optional<std::string> zipped =
                        encoded ? Base64::Decode(*encoded) : std::nullopt;
                    engine::Result<std::string> json =
                        zipped ? Gzip::Decompress(*zipped) : engine::Failure{};
                    engine::Result<SaveValue> table =
                        json ? SaveDataJson::Parse(*json) : engine::Failure{};
                    if (!encoded)
                        SetAsideUnreadable(store, "\"data\" is missing or not text");
                    else if (!zipped)
                        SetAsideUnreadable(store, "\"data\" is not valid Base64");
                    else if (!json)
                        SetAsideUnreadable(store,
                                           "\"data\" cannot be expanded (" + json.Error() + ")");
                    else if (!table)
                        SetAsideUnreadable(store,
                                           "\"data\" is not valid JSON (" + table.Error() + ")");
                    else if (!table->As<SaveValue::Object>())
                        SetAsideUnreadable(store, "\"data\" is not a JSON object");
                    else
                        m_data = std::move(*table->As<SaveValue::Object>());
                }
            }
        }
    }
    // Reached after a failed load too, so an override must cope with an empty table.
    ProcessDataFromDisk();
}

// The entry under the bucket's key must exist, since the result of Get is dereferenced. The value
// is copied as it is, which also keeps entries that are not text.
void BucketBase::SetAsideUnreadable(engine::PreferencesStore& store, const std::string& reason) {
    const std::string bucketKey = GetBucketKey();
    int n = 1;
    // Takes the first free number, so earlier backups are not overwritten: with "Audio.corrupt-1"
    // present, the next one is "Audio.corrupt-2".
    while (store.HasKey(BackupKeyFor(bucketKey, n)))
        ++n;
    const std::string backupKey = BackupKeyFor(bucketKey, n);
    // The copy and the removal of the original land in the same save, so the text is never
    // lost and the next start does not find (and copy) it again.
    store.Set(backupKey, *store.Get(bucketKey));
    store.DeleteKey(bucketKey);
    store.Save();
    m_data.clear();
    engine::Log::Warning("save data could not be read: " + reason +
                             "; the bucket starts empty and the stored text is kept under '" +
                             backupKey + "'",
                         bucketKey);
}

std::string BucketBase::BuildDocument() const {
    const std::string table = SaveDataJson::Serialize(SaveValue(m_data));
    SaveValue::Object document;
    document[KEY_VERSION] = SaveValue(BuildInfo::VERSION);
    document[KEY_COMPRESSED] = SaveValue(true);
    // Gzip output is arbitrary bytes; Base64 makes it printable ASCII, which WriteString copies
    // without escapes.
    document[KEY_DATA] = SaveValue(Base64::Encode(Gzip::Compress(table)));
    return SaveDataJson::Serialize(SaveValue(std::move(document)));
}

void BucketBase::SaveToDisk(engine::PreferencesStore& store) {
    if (!m_needsSaveToDisk)
        return;
    store.Set(GetBucketKey(), BuildDocument());
    // Cleared as soon as the store holds the document, before the caller has saved the store
    // itself.
    m_needsSaveToDisk = false;
}

}  // namespace TBCore
