#pragma once
// The typed key-value store behind the services facade. Values live in buckets that each own a
// fixed set of keys; a value's full key is its key immediately followed by its sub-key, and the
// key alone picks the bucket. Buckets are loaded once at start-up and written back to the
// preferences store on Save, on pause and on quit; a crash between a write and the next save
// loses that write.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/savedata/BucketBase.h"
#include "game/services/savedata/SaveValueCodec.h"

namespace TBCore {

class SaveDataInterface;

/// Save data in buckets, over the active preferences store (engine::PlayerPrefs).
class SaveDataManager {
public:
    /// Creates the core buckets (device, use statistics, audio, haptics), then the project's
    /// buckets from del when given, registers their keys and loads each from the store.
    void Initialise(SaveDataInterface* del);

    /// 32-bit integer under key+subKey; defaultValue when unowned or absent (then the bare key's
    /// preferences-store integer if it has one, for data written before buckets existed).
    int32_t GetInt(const std::string& key, const std::string& subKey, int32_t defaultValue) const;
    /// 64-bit integer stored as decimal text; defaultValue when unowned, absent or not a number.
    int64_t GetLong(const std::string& key, const std::string& subKey, int64_t defaultValue) const;
    /// Float (any stored number); the bare key's preferences-store float as for GetInt.
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) const;
    /// The integer read as GetInt with default 1 or 0, compared with 1.
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) const;
    /// String; the bare key's preferences-store string as for GetInt.
    std::string GetString(const std::string& key, const std::string& subKey,
                          const std::string& defaultValue) const;

    /// Stores a 32-bit integer. Every Set refuses (with an error logged) a key no bucket owns.
    void SetInt(const std::string& key, const std::string& subKey, int32_t value);
    /// Stores a 64-bit integer as its decimal text.
    void SetLong(const std::string& key, const std::string& subKey, int64_t value);
    /// Stores a float; a value that is not finite is refused with an error logged.
    void SetFloat(const std::string& key, const std::string& subKey, float value);
    /// Stores a bool as the integer 1 or 0.
    void SetBool(const std::string& key, const std::string& subKey, bool value);
    /// Stores a string.
    void SetString(const std::string& key, const std::string& subKey, const std::string& value);
    /// Adds or replaces the raw value under key+subKey in key's bucket; false when refused.
    bool SetValue(const std::string& key, const std::string& subKey, SaveValue value);
    /// The raw value under key+subKey, or nullptr.
    const SaveValue* GetValue(const std::string& key, const std::string& subKey) const;
    /// Removes key+subKey; the bucket counts as changed only when the key was there.
    void DeleteKey(const std::string& key, const std::string& subKey);

    /// List of T under key+subKey (elements as the typed writes keep them); empty when absent,
    /// and empty with an error logged when it holds something else.
    template <typename T>
    std::vector<T> GetList(const std::string& key, const std::string& subKey) const;
    /// Stores a list of T.
    template <typename T>
    void SetList(const std::string& key, const std::string& subKey, const std::vector<T>& value);
    /// Map of K to V under key+subKey (a JSON object whose member names are the keys' text).
    template <typename K, typename V>
    std::map<K, V> GetDictionary(const std::string& key, const std::string& subKey) const;
    /// Stores a map of K to V.
    template <typename K, typename V>
    void SetDictionary(const std::string& key, const std::string& subKey,
                       const std::map<K, V>& value);

    /// Writes the changed buckets, then makes the preferences store durable.
    void Save();
    /// Writes every changed bucket into the preferences store (without making it durable).
    void SaveToDisk();
    /// On pause, the same as Save; nothing on resume.
    void DoOnApplicationPause(bool pause);
    /// The same as Save.
    void DoOnApplicationQuit();
    /// Every bucket empties its table and its stored entry, and is written empty at the next save.
    void DeleteAll();

    /// Registers bucket under its bucket key unless one with that key exists (and replacing is
    /// not allowed); the bucket's keys are registered as well. Returns the registered bucket.
    BucketBase* AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);
    /// The bucket owning paramKey, or nullptr.
    BucketBase* GetBucketForKey(const std::string& paramKey) const;
    /// The buckets in creation order.
    const std::vector<std::unique_ptr<BucketBase>>& Buckets() const { return m_buckets; }

private:
    /// Decodes the value under key+subKey as T; nothing when absent; logs a type error and
    /// gives nothing when it is of another kind.
    template <typename T>
    std::optional<T> Read(const std::string& key, const std::string& subKey, bool& absent) const;
    void LogTypeError(const std::string& key, const std::string& fullKey, const SaveValue& stored,
                      const char* wanted) const;

    SaveDataInterface* m_delegate = nullptr;
    std::map<std::string, BucketBase*> m_keyBucketDict;
    std::map<std::string, BucketBase*> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
};

// ---- template members ---------------------------------------------------------------------

template <typename T>
std::optional<T> SaveDataManager::Read(const std::string& key, const std::string& subKey,
                                       bool& absent) const {
    const SaveValue* stored = GetValue(key, subKey);
    absent = stored == nullptr;
    if (!stored)
        return std::nullopt;
    std::optional<T> value = SaveValueCodec<T>::Decode(*stored);
    if (!value)
        LogTypeError(key, key + subKey, *stored, SaveValueCodec<T>::NAME);
    return value;
}

template <typename T>
std::vector<T> SaveDataManager::GetList(const std::string& key, const std::string& subKey) const {
    const SaveValue* stored = GetValue(key, subKey);
    if (!stored)
        return {};
    std::vector<T> out;
    if (const SaveValue::List* list = stored->As<SaveValue::List>()) {
        for (const SaveValue& item : *list) {
            std::optional<T> value = SaveValueCodec<T>::Decode(item);
            if (!value) {
                LogTypeError(key, key + subKey, item, SaveValueCodec<T>::NAME);
                return {};
            }
            out.push_back(std::move(*value));
        }
        return out;
    }
    LogTypeError(key, key + subKey, *stored, "list");
    return {};
}

template <typename T>
void SaveDataManager::SetList(const std::string& key, const std::string& subKey,
                              const std::vector<T>& value) {
    SaveValue::List list;
    list.reserve(value.size());
    for (const T& item : value)
        list.push_back(SaveValueCodec<T>::Encode(item));
    SetValue(key, subKey, SaveValue(std::move(list)));
}

template <typename K, typename V>
std::map<K, V> SaveDataManager::GetDictionary(const std::string& key,
                                              const std::string& subKey) const {
    const SaveValue* stored = GetValue(key, subKey);
    if (!stored)
        return {};
    const SaveValue::Object* object = stored->As<SaveValue::Object>();
    if (!object) {
        LogTypeError(key, key + subKey, *stored, "dictionary");
        return {};
    }
    std::map<K, V> out;
    for (const auto& [name, item] : *object) {
        std::optional<K> k = SaveKeyCodec<K>::Decode(name);
        std::optional<V> v = SaveValueCodec<V>::Decode(item);
        if (!k || !v) {
            LogTypeError(key, key + subKey, k ? item : SaveValue(name),
                         k ? SaveValueCodec<V>::NAME : "key");
            return {};
        }
        out.emplace(std::move(*k), std::move(*v));
    }
    return out;
}

template <typename K, typename V>
void SaveDataManager::SetDictionary(const std::string& key, const std::string& subKey,
                                    const std::map<K, V>& value) {
    SaveValue::Object object;
    for (const auto& [k, v] : value)
        object[SaveKeyCodec<K>::Encode(k)] = SaveValueCodec<V>::Encode(v);
    SetValue(key, subKey, SaveValue(std::move(object)));
}

}  // namespace TBCore
