#pragma once
// The designer's table of experience levels, a data asset:
//   {"levelData": [{"nextLevelXP": 100, "reward": 10}, {"nextLevelXP": 250, "reward": 20}]}
// One entry per level in level order: the XP at which the level is left for the next, and the
// reward announced when the level is reached.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// The experience table.
class ExpData {
public:
    /// One level of the table.
    struct LevelData {
        int32_t nextLevelXP = 0;  ///< XP at which this level is left
        int32_t reward = 0;       ///< announced with the level-up to this level
        static void Reflect(engine::TypeBuilder<LevelData>& t);
    };

    std::vector<LevelData> levelData;

    static void Reflect(engine::TypeBuilder<ExpData>& t);
    /// Loads (once while held) the table at an asset path; nullptr with error naming the file
    /// and field when it is broken.
    static engine::Result<std::shared_ptr<ExpData>> LoadAsset(const std::string& path);
    /// The asset path it was loaded from.
    const std::string& AssetPath() const { return m_assetPath; }

private:
    std::string m_assetPath;
};

}  // namespace TBGameplay
