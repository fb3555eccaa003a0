#pragma once
// One participant of the ranking: a name, points and whether it is the local player. It joins
// the ranking when created and leaves it when destroyed; changing its points asks the ranking
// to re-sort after the frame.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// A ranked participant.
class RankedPlayer : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<RankedPlayer>& t);

    /// Sets name and flag and resets the points to 0 (the ranking is not asked to re-sort).
    void Init(const std::string& name, bool isLocalPlayer);
    /// Renames the participant.
    void ChangeName(const std::string& _name) { m_name = _name; }
    /// The name.
    const std::string& GetName() const { return m_name; }
    /// Adds points (negative takes away) and asks the ranking to re-sort.
    void AddPoints(int32_t points);
    /// Sets the points and asks the ranking to re-sort.
    void SetPoints(int32_t points);
    /// Points back to 0 (the ranking is not asked to re-sort).
    void Reset() { m_points = 0; }

    int32_t Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    /// Creation: joins the ranking (making the ranking service if the scene has none).
    void Awake();
    /// Destruction: leaves the ranking.
    void OnDestroy();

    int32_t m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

}  // namespace TBGameplay
