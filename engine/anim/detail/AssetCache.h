#pragma once
// A cache of loaded animation assets, keyed by the file they came from. Entries are weak: an
// asset nobody holds any more is read again on its next load, so editing a file between two
// scene loads takes effect, while every animator of a scene shares one copy.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Assets.h"

namespace engine::detail {

/// Weakly cached assets of type T.
template <class T>
class AssetCache {
public:
    /// The live asset of assetPath, or the result of load(assetPath, error) (kept when not null).
    template <class Loader>
    static std::shared_ptr<T> Load(const std::string& assetPath, std::string& error, Loader load) {
        // Keyed by the resolved file so that a changed assets folder (tests, tools) is honoured.
        auto file = Assets::Resolve(assetPath);
        std::string key = file ? *file : assetPath;
        auto& entries = Entries();
        if (auto it = entries.find(key); it != entries.end())
            if (auto live = it->second.lock())
                return live;
        std::shared_ptr<T> loaded = load(assetPath, error);
        if (loaded)
            entries[key] = loaded;
        return loaded;
    }

private:
    static std::map<std::string, std::weak_ptr<T>>& Entries() {
        static std::map<std::string, std::weak_ptr<T>> entries;
        return entries;
    }
};

}  // namespace engine::detail
