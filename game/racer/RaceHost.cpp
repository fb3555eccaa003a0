/*
 * Holds one non-owning pointer to the current host; while it is null, Get hands out a plain
 * base-class object, so callers need no null check.
 */
#include "game/racer/RaceHost.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racer/FanCollider.h"

namespace {
RaceHost s_standIn;
RaceHost* s_current = nullptr;
}  // namespace

RaceHost& RaceHost::Get() {
    return s_current ? *s_current : s_standIn;
}

void RaceHost::SetCurrent(RaceHost* host) {
    s_current = host;
}

bool RaceHost::IsCurrent(const RaceHost* host) {
    return host && s_current == host;
}

engine::Vector3 RaceHost::GetRespawnPoint(engine::Transform* respawnPoint) {
    return respawnPoint ? respawnPoint->Position() : engine::Vector3(0.0f);
}

bool RaceHost::FanWindSpeed(engine::GameObject& trigger, engine::Vector3& wind) {
    const FanCollider* fan = trigger.GetComponent<FanCollider>();
    if (!fan)
        return false;
    wind = fan->WindSpeed();
    return true;
}
