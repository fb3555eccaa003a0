#pragma once
// The persistent preferences store: keys to 32-bit ints, floats and strings, with an explicit
// save. The game reaches the active store through the static PlayerPrefs facade.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// A value held by the store.
using PrefValue = std::variant<int32_t, float, std::string>;

/// Key/value store interface; implementations are SQLite-backed or in memory.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    /// Stored value of key, or nothing.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    /// Sets key to value (pending until Save for a durable store).
    virtual void Set(const std::string& key, PrefValue value) = 0;
    /// True when key holds a value.
    virtual bool HasKey(const std::string& key) const = 0;
    /// Removes key.
    virtual void DeleteKey(const std::string& key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Makes every change so far durable; returns false (and logs) when the store could not write.
    virtual bool Save() = 0;
    /// Every key with its value, ordered by key.
    virtual std::map<std::string, PrefValue> All() const = 0;
    /// Why the store cannot save ("" when it can: in memory or a writable file); for another
    /// program's database it begins "not a preferences store".
    virtual std::string Problem() const { return {}; }

    /// A store that lives in memory only (tests, headless runs).
    static std::unique_ptr<PreferencesStore> CreateInMemory();
    /// A durable store kept in an SQLite file (created when missing; an unreadable file is moved
    /// aside as FILE.corrupt-N and a fresh one started, with a warning).
    static std::unique_ptr<PreferencesStore> OpenFile(const std::string& path);
    /// The store in path opened for reading only, changing nothing; nullptr (and error) when the
    /// file is missing or cannot be read as this game's store.
    static std::unique_ptr<PreferencesStore> OpenReadOnly(const std::string& path,
                                                          std::string& error);
    /// The default file of the player's store under the user's data folder
    /// ($XDG_DATA_HOME/stiltstride/prefs.db, or ~/.local/share/stiltstride/prefs.db).
    static std::string DefaultPath();

    /// Called with the reason each time a durable store fails to save (the game tells the
    /// player); nullptr removes it. The store keeps the changes and tries again at the next save.
    static void SetSaveFailedListener(std::function<void(const std::string& why)> listener);

protected:
    /// Passes a failed save to the listener.
    static void SaveFailed(const std::string& why);
};

/// The game's view of the active store: typed getters with defaults, as the Parts use them.
class PlayerPrefs {
public:
    /// Makes store the active one (the engine owns it); nullptr selects a fresh in-memory store.
    static void SetStore(std::unique_ptr<PreferencesStore> store);
    /// The active store (an in-memory one until another is set).
    static PreferencesStore& Store();

    /// Int of key, or defaultValue when missing or of another type.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    /// Float of key, or defaultValue when missing or of another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    /// String of key, or defaultValue when missing or of another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Makes every change durable.
    static bool Save();
};

}  // namespace engine
