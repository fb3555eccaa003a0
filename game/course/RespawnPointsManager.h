#pragma once
// The scene's registry of respawn markers. Index 0 is the start of the race: the player's racer
// is spawned on it and the opponents at offsets from it.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/RespawnPoint.h"

/// Ordered list of the course's respawn points.
class RespawnPointsManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RespawnPointsManager>& t);
    ~RespawnPointsManager() override;

    /// The registry of the loaded course, or nullptr when none lives.
    static RespawnPointsManager* Instance() { return s_instance.Get(); }

    /// The point at index; the index must be valid (every course has its start at 0).
    RespawnPoint* GetRespawnPoint(int index) const;
    /// The same as GetRespawnPoint.
    RespawnPoint* Get(int index) const { return GetRespawnPoint(index); }
    /// A uniformly random point of the list (the engine's global generator).
    RespawnPoint* GetRandomRepawnPoint() const;
    /// The nearest point whose zone strictly contains p (earlier in the list on a tie), or
    /// nullptr when p is outside every zone.
    RespawnPoint* NearbyPoint(const engine::Vector3& p) const;
    /// Number of points in the list.
    int Count() const { return int(m_respawnPoints.size()); }

    void Awake();

    /// The markers in race order; index 0 is the start.
    std::vector<engine::Ref<RespawnPoint>> m_respawnPoints;

private:
    static inline engine::Ref<RespawnPointsManager> s_instance;
};
