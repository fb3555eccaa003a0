#include "game/services/audio/AudioSoundList.h"

#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/scene/FieldCodec.h"

namespace TBAudio {
namespace {
/// Reads a data file that refers to assets by path only (it has no objects to
/// refer to).
class AssetOnlyContext final : public engine::LoadContext {
public:
    explicit AssetOnlyContext(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const override { return m_file; }

private:
    std::string m_file;
};
}  // namespace

void AudioSoundList::Reflect(engine::TypeBuilder<AudioSoundList>& t) {
    ENGINE_FIELD(t, ButtonPositive);
    ENGINE_FIELD(t, ButtonNegative);
    ENGINE_FIELD(t, AutoButton);
    ENGINE_FIELD(t, Talk);
    ENGINE_FIELD(t, NewRecord);
    ENGINE_FIELD(t, MusicMain);
    ENGINE_FIELD(t, MusicMenu);
}

std::shared_ptr<AudioSoundList> AudioSoundList::LoadAsset(const std::string& path,
                                                          std::string& error) {
    // Weak, so a file edited while nobody held its list is read afresh.
    using Cache = engine::AssetCache<AudioSoundList>;
    if (auto cached = Cache::Find(path))
        return cached;
    std::optional<std::string> text = engine::Assets::ReadText(path, error);
    if (!text)
        return nullptr;
    engine::Json json = engine::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + ": not a JSON object";
        return nullptr;
    }
    auto list = std::make_shared<AudioSoundList>();
    list->m_assetPath = path;
    AssetOnlyContext context(path);
    try {
        engine::CodecFor<AudioSoundList>()->Load(json, list.get(), context);
    } catch (const engine::FieldError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    Cache::Put(path, list);
    return list;
}

}  // namespace TBAudio
