/*
 * Binds the level table to its data fields and leaves loading to the engine's data-asset loader.
 */
#include "game/progression/ExpData.h"

#include "engine/scene/DataAsset.h"
#include "engine/scene/FieldCodec.h"

namespace TBGameplay {

void ExpData::LevelData::Reflect(engine::TypeBuilder<LevelData>& t) {
    ENGINE_FIELD(t, nextLevelXP);
    ENGINE_FIELD(t, reward);
}

void ExpData::Reflect(engine::TypeBuilder<ExpData>& t) {
    ENGINE_FIELD(t, levelData);
}

// The member pointer tells the loader which field holds the asset path.
engine::Result<std::shared_ptr<ExpData>> ExpData::LoadAsset(const std::string& path) {
    return engine::LoadDataAsset<ExpData>(path, &ExpData::m_assetPath);
}

}  // namespace TBGameplay
