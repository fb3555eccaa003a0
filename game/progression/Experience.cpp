/*
 * Keeps a level, its XP and the two thresholds around it in step with the level table. Init sets
 * them all together and GiveXP moves them up one level at a time; CurrentXPNormalized derives
 * progress from them. Init must run before XP is given, since m_maxLevel stays 0 until then and
 * GiveXP gains nothing.
 */
#include "game/progression/Experience.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace TBGameplay {

void Experience::Reflect(engine::TypeBuilder<Experience>& t) {
    ENGINE_FIELD(t, m_xpData);
    ENGINE_FIELD(t, m_accumulativeXP);
    t.Method("GiveXP", &Experience::GiveXP);
}

// Gives 0 for a missing table or a level outside it.
int32_t Experience::Threshold(int32_t level) const {
    if (!m_xpData || level < 0 || level >= int32_t(m_xpData->levelData.size()))
        return 0;
    return m_xpData->levelData[size_t(level)].nextLevelXP;
}

void Experience::Init(int32_t level, int32_t currentXP) {
    m_maxLevel = m_xpData ? int32_t(m_xpData->levelData.size()) : 0;
    if (m_maxLevel == 0) {
        engine::Log::Error("Experience has no level table (m_xpData): XP gains nothing", Name());
    } else if (level < 0 || level >= m_maxLevel) {
        engine::Log::Warning("level " + std::to_string(level) +
                                 " is outside the level table; using " +
                                 std::to_string(std::clamp(level, 0, m_maxLevel - 1)),
                             Name());
        // The clamp needs a table of at least one level, which the branch above has ensured.
        level = std::clamp(level, 0, m_maxLevel - 1);
    }
    m_level = std::max(level, 0);
    m_currentXP = currentXP;
    m_currentXPTarget = Threshold(m_level);
    m_lastXPTarget = m_level > 0 ? Threshold(m_level - 1) : 0;
    // Keeps a later Awake from resetting this state to level 0.
    m_initialized = true;
}

// With thresholds 100 and 250, 90 XP plus 30 reaches level 1: the total stays 120 in accumulative
// mode, otherwise 20 carries over.
bool Experience::GiveXP(int32_t xp) {
    if (m_maxLevel == 0)
        return false;
    m_currentXP += xp;
    if (m_currentXP < m_currentXPTarget || AtTopLevel())
        return false;
    // Must come before m_currentXPTarget moves on, because the excess is measured against the
    // level just left.
    if (!m_accumulativeXP)
        m_currentXP -= m_currentXPTarget;
    m_level += 1;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = Threshold(m_level);
    return true;
}

int32_t Experience::GetReward(int32_t /*level*/) const {
    if (!m_xpData || m_level < 0 || m_level >= int32_t(m_xpData->levelData.size()))
        return 0;
    return m_xpData->levelData[size_t(m_level)].reward;
}

// In accumulative mode, 120 XP between thresholds 100 and 250 reads 20 / 150, about 0.13. A span
// or threshold of zero or less reads as full, avoiding the division.
float Experience::CurrentXPNormalized() const {
    float progress;
    if (m_accumulativeXP) {
        float span = float(m_currentXPTarget) - float(m_lastXPTarget);
        progress = span > 0 ? (float(m_currentXP) - float(m_lastXPTarget)) / span : 1.0f;
    } else {
        progress = m_currentXPTarget > 0 ? float(m_currentXP) / float(m_currentXPTarget) : 1.0f;
    }
    // Past the top level's threshold there is nothing further to fill.
    if (AtTopLevel() && m_maxLevel > 0)
        progress = std::min(progress, 1.0f);
    return progress;
}

void Experience::Awake() {
    if (!m_initialized)
        Init(0, 0);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Experience, Experience);
