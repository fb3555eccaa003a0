#pragma once
// The one cache of loaded assets. Each asset type has its own table, keyed by the resolved file
// (so a test or tool that points the assets folder elsewhere reads its own files), and every
// table is emptied by Assets::ClearCaches, which Engine::Reset calls.
//
// Entries are weak by default: an asset nobody holds any more is read again on its next load,
// so editing a file between two scene loads takes effect, while everything alive shares one
// copy. Types that are cheap to keep and dear to read again (templates) hold theirs strongly.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Result.h"

namespace engine {

/// How a cache holds what it loaded.
enum class CacheHold { WEAK, STRONG };

/// The clear functions of every asset cache in use.
class AssetCaches {
public:
    /// Adds a cache's clear function (each cache does it on first use).
    static void Register(void (*clear)());
    /// Empties every cache.
    static void ClearAll();
};

/// Cached assets of type T.
template <class T, CacheHold HOLD = CacheHold::WEAK>
class AssetCache {
public:
    /// The cached asset of assetPath, or the one read(assetPath, error) gives (then cached); a
    /// failure carries read's message.
    template <class Reader>
    static Result<std::shared_ptr<T>> Get(const std::string& assetPath, Reader read) {
        if (std::shared_ptr<T> cached = Find(assetPath))
            return cached;
        std::string error;
        std::shared_ptr<T> loaded = read(assetPath, error);
        if (!loaded)
            return Result<std::shared_ptr<T>>::Fail(error.empty() ? "cannot be read" : error);
        Put(assetPath, loaded);
        return loaded;
    }
    /// The cached asset of assetPath, or nullptr.
    static std::shared_ptr<T> Find(const std::string& assetPath) {
        auto& entries = Entries();
        auto it = entries.find(KeyOf(assetPath));
        if (it == entries.end())
            return nullptr;
        if constexpr (HOLD == CacheHold::WEAK)
            return it->second.lock();
        else
            return it->second;
    }
    /// Caches asset under assetPath (assets made in code that data may name).
    static void Put(const std::string& assetPath, std::shared_ptr<T> asset) {
        Entries()[KeyOf(assetPath)] = std::move(asset);
    }
    /// Forgets every entry.
    static void Clear() { Entries().clear(); }

private:
    using Entry = std::conditional_t<HOLD == CacheHold::WEAK, std::weak_ptr<T>, std::shared_ptr<T>>;
    static std::string KeyOf(const std::string& assetPath) {
        auto file = Assets::Resolve(assetPath);
        return file ? *file : assetPath;
    }
    static std::map<std::string, Entry>& Entries() {
        static std::map<std::string, Entry>* entries = [] {
            AssetCaches::Register(&Clear);
            return new std::map<std::string, Entry>();
        }();
        return *entries;
    }
};

}  // namespace engine
