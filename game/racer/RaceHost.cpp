#include "game/racer/RaceHost.h"

#include "engine/scene/Transform.h"

namespace {
RaceHost s_standIn;
RaceHost* s_current = nullptr;
}  // namespace

RaceHost& RaceHost::Get() { return s_current ? *s_current : s_standIn; }

void RaceHost::SetCurrent(RaceHost* host) { s_current = host; }

bool RaceHost::IsCurrent(const RaceHost* host) { return host && s_current == host; }

engine::Vector3 RaceHost::GetRespawnPoint(engine::Transform* respawnPoint) {
    return respawnPoint ? respawnPoint->Position() : engine::Vector3(0.0f);
}
