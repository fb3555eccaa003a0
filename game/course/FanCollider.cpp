/*
 * Registers the component and exposes its wind speed for reflection.
 */
#include "game/course/FanCollider.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FanCollider);

void FanCollider::Reflect(TypeBuilder<FanCollider>& t) { t.Field("m_windSpeed", &FanCollider::m_windSpeed); }
