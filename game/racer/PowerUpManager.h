#pragma once
// Brings smashed pickups back after a short delay, and forgets the waiting ones when a race is
// set up or left. The pickups are the course's PowerUp components; the manager only switches
// their scene objects off and on, so it holds them as components.
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// The pickups' respawn service (one per scene).
class PowerUpManager : public engine::Component {
public:
    /// Registered name of the pickup component type that Reset collects.
    static constexpr const char* POWER_UP_TYPE = "PowerUp";

    static void Reflect(engine::TypeBuilder<PowerUpManager>& t);
    PowerUpManager();
    ~PowerUpManager() override;

    /// The manager made last (nullptr when none lives).
    static PowerUpManager* Instance();

    /// Stops every waiting respawn, then collects every active pickup of the loaded scenes.
    void Reset();
    /// Stops every waiting respawn (those pickups stay switched off).
    void ClearRespawns();
    /// Remembers a pickup.
    void AddPowerUp(engine::Component* powerUp);
    /// Switches the pickup's object off now and on again delay seconds later.
    void RespawnAfterDelay(engine::Component* powerUp, float delay);
    /// The pickups collected so far.
    const std::vector<engine::Ref<engine::Component>>& PowerUps() const { return m_powerUps; }

    std::vector<engine::Ref<engine::Component>> m_powerUps;

private:
    engine::Sequence RespawnSequence(engine::Ref<engine::GameObject> pickup, float delay);

    static inline engine::Ref<PowerUpManager> m_instance;
};
