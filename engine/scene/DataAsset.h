#pragma once
// Data assets: a JSON object read into a reflected type through its fields, e.g. a table of
// experience levels or a list of named sounds. Every such asset is read, checked and cached
// the same way, so each type only names its fields. (The caller's file has the type's Reflect
// body, so it includes engine/scene/FieldCodec.h already.)
#include <memory>
#include <string>

#include "engine/core/AssetCache.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Reads the JSON object at path into out through codec. False with error naming the file (and
/// the field) when the file cannot be read, is not a JSON object or has a broken field.
bool ReadDataAsset(const std::string& path, const FieldCodec& codec, void* out, std::string& error);

/// The data asset of type T at path: the cached copy while one is held, else read afresh through
/// T's reflected fields. assetPath, when given, is the member of T that keeps the path it was
/// read from. A failure names the file and the field when the file is broken.
template <class T>
Result<std::shared_ptr<T>> LoadDataAsset(const std::string& path,
                                         std::string T::*assetPath = nullptr) {
    return AssetCache<T>::Get(path, [assetPath](const std::string& file, std::string& err) {
        auto asset = std::make_shared<T>();
        if (!ReadDataAsset(file, *CodecFor<T>(), asset.get(), err))
            return std::shared_ptr<T>();
        if (assetPath)
            (*asset).*assetPath = file;
        return asset;
    });
}

}  // namespace engine
