/*
 * Registers the wind volume and exposes its wind vector to data.
 */
#include "game/racer/FanCollider.h"
#include "engine/scene/FieldCodec.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FanCollider);

void FanCollider::Reflect(TypeBuilder<FanCollider>& t) {
    ENGINE_FIELD(t, m_windSpeed);
}
