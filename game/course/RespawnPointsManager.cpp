/*
 * Holds the course's ordered respawn markers and answers lookups by index, at random or by
 * position. Awake makes this component the one Instance returns, so a registry that wakes later
 * replaces an earlier one.
 */
#include "game/course/RespawnPointsManager.h"

#include <cassert>
#include <limits>

#include "engine/core/Random.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

void RespawnPointsManager::Reflect(TypeBuilder<RespawnPointsManager>& t) {
    ENGINE_FIELD(t, m_respawnPoints);
}

RespawnPointsManager::~RespawnPointsManager() = default;

void RespawnPointsManager::Awake() {
    s_instance = Ref<RespawnPointsManager>(this);
}

RespawnPoint* RespawnPointsManager::GetRespawnPoint(int index) const {
    assert(index >= 0 && index < Count() && "respawn point index outside the course's list");
    return m_respawnPoints[size_t(index)].Get();
}

RespawnPoint* RespawnPointsManager::GetRandomRepawnPoint() const {
    return GetRespawnPoint(Random::Range(0, Count()));
}

// Squared distances are compared throughout, which saves the square root: with a radius of 50, a
// marker 30 away gives 900 against 2500 and qualifies. Where zones overlap, the nearest marker
// wins, whatever the radii.
RespawnPoint* RespawnPointsManager::NearbyPoint(const Vector3& p) const {
    float best = std::numeric_limits<float>::max();
    RespawnPoint* result = nullptr;
    for (const Ref<RespawnPoint>& ref : m_respawnPoints) {
        RespawnPoint* point = ref.Get();
        if (!point)
            continue;  // a marker removed from the scene no longer catches anyone
        float d2 = Vec::SqrMagnitude(point->GetTransform()->Position() - p);
        if (d2 < point->RadiusSq() && d2 < best) {
            result = point;
            best = d2;
        }
    }
    return result;
}

ENGINE_REGISTER_COMPONENT(RespawnPointsManager);
