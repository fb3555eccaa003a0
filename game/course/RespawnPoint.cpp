#include "game/course/RespawnPoint.h"
#include "engine/scene/FieldCodec.h"

void RespawnPoint::Reflect(engine::TypeBuilder<RespawnPoint>& t) {
    t.Field("m_radius", &RespawnPoint::m_radius);
}

ENGINE_REGISTER_COMPONENT(RespawnPoint);
