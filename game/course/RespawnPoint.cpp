/*
 * Registers the marker component and reflects its radius as a field.
 */
#include "game/course/RespawnPoint.h"
#include "engine/scene/FieldCodec.h"

void RespawnPoint::Reflect(engine::TypeBuilder<RespawnPoint>& t) {
    ENGINE_FIELD(t, m_radius);
}

ENGINE_REGISTER_COMPONENT(RespawnPoint);
