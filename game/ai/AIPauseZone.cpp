/*
 * Decides from a hazard's current cycle value whether waiting opponents may go. Start only reports
 * incomplete data and corrects nothing, so OKToGo handles the same gaps itself on each call.
 */
#include "game/ai/AIPauseZone.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "game/ai/AISteering.h"

using namespace engine;

void AIPauseZone::Reflect(TypeBuilder<AIPauseZone>& t) {
    ENGINE_FIELD(t, m_goRangeMinValues);
    ENGINE_FIELD(t, m_goRangeMaxValues);
    ENGINE_FIELD(t, m_movingObstacle);
}

void AIPauseZone::Start() {
    // Content checks, once: a zone that can never say go holds opponents for good.
    if (m_goRangeMaxValues.size() < m_goRangeMinValues.size())
        Log::Error(
            "m_goRangeMaxValues is shorter than m_goRangeMinValues; the ranges without a "
            "maximum are ignored",
            Name());
    if (!m_movingObstacle)
        Log::Error("m_movingObstacle is not set: opponents wait here for good", Name());
}

bool AIPauseZone::OKToGo() {
    MovingObstacle* obstacle = m_movingObstacle.Get();
    if (!obstacle)
        return false;
    // Reads the cycle value afresh each time, so repeated calls from a waiting racer see the
    // hazard move on.
    return AISteering::InGoRange(m_goRangeMinValues, m_goRangeMaxValues, obstacle->GetCycleValue());
}

ENGINE_REGISTER_COMPONENT(AIPauseZone);
