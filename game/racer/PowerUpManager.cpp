/*
 * Runs one sequence per burst pickup that switches its object off, waits and switches it on again.
 * The sequences are started on the manager rather than on the pickup, so they do not belong to the
 * object they switch off. Constructing a manager makes it the one that Instance returns.
 */
#include "game/racer/PowerUpManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PowerUpManager);

void PowerUpManager::Reflect(TypeBuilder<PowerUpManager>& t) {
    t.Method("Reset", &PowerUpManager::Reset);
    t.Method("ClearRespawns", &PowerUpManager::ClearRespawns);
}

PowerUpManager::PowerUpManager() {
    m_instance = this;
}

PowerUpManager::~PowerUpManager() = default;

PowerUpManager* PowerUpManager::Instance() {
    return m_instance.Get();
}

void PowerUpManager::ClearRespawns() {
    // Respawns are the only sequences this class starts, so stopping all of them cancels nothing
    // else.
    StopAllSequences();
}

void PowerUpManager::Reset() {
    ClearRespawns();
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (!scene || !scene->IsLoaded())
            continue;
        // Components are matched by registered type name, so this code needs no PowerUp header.
        for (GameObject* root : scene->RootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(false))
                if (c->Enabled() && c->Type().name == POWER_UP_TYPE)
                    m_powerUps.emplace_back(c);
    }
}

void PowerUpManager::AddPowerUp(Component* powerUp) {
    m_powerUps.emplace_back(powerUp);
}

void PowerUpManager::RespawnAfterDelay(Component* powerUp, float delay) {
    if (!powerUp)
        return;
    StartSequence(RespawnSequence(powerUp->GetGameObject(), delay));
}

// The reference is taken by value so the sequence keeps its own across the wait; it is resolved
// again afterwards because the object may be gone by then.
Sequence PowerUpManager::RespawnSequence(Ref<GameObject> pickup, float delay) {
    if (GameObject* go = pickup.Get())
        go->SetActive(false);
    co_await WaitForSeconds(delay);
    if (GameObject* go = pickup.Get())
        go->SetActive(true);
}
