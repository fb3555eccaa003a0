#include "game/progression/ExpData.h"

#include <optional>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/scene/FieldCodec.h"

namespace TBGameplay {
namespace {
/// A data file with no objects to refer to.
class TableContext final : public engine::LoadContext {
public:
    explicit TableContext(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const override { return m_file; }

private:
    std::string m_file;
};
}  // namespace

void ExpData::LevelData::Reflect(engine::TypeBuilder<LevelData>& t) {
    ENGINE_FIELD(t, nextLevelXP);
    ENGINE_FIELD(t, reward);
}

void ExpData::Reflect(engine::TypeBuilder<ExpData>& t) {
    ENGINE_FIELD(t, levelData);
}

std::shared_ptr<ExpData> ExpData::LoadAsset(const std::string& path, std::string& error) {
    using Cache = engine::AssetCache<ExpData>;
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
    auto table = std::make_shared<ExpData>();
    table->m_assetPath = path;
    TableContext context(path);
    try {
        engine::CodecFor<ExpData>()->Load(json, table.get(), context);
    } catch (const engine::FieldError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    Cache::Put(path, table);
    return table;
}

}  // namespace TBGameplay
