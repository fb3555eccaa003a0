#pragma once
// Experience points and the level they reach, over the designer's table. In accumulative mode
// XP is a running total and every threshold a total; otherwise XP counts from zero within each
// level and the excess carries into the next. One call gains at most one level; the next call
// (even with 0 XP) gains the next if the XP is still past its threshold.
//
// The last level of the table is the top: reaching its threshold gains nothing more, XP keeps
// being counted, and the progress there reads at most 1.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/ExpData.h"

namespace TBGameplay {

/// The XP arithmetic.
class Experience : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<Experience>& t);

    /// Sets the state for a level and XP. A level outside the table is brought inside it (with
    /// a warning naming the object): a stored level from an older, longer table must not
    /// index past the end.
    void Init(int32_t level, int32_t currentXP);
    /// Adds XP; true when this call gained a level.
    bool GiveXP(int32_t xp);
    /// The reward of the current level (the argument is not used).
    int32_t GetReward(int32_t level) const;

    int32_t Level() const { return m_level; }
    int32_t CurrentXP() const { return m_currentXP; }
    int32_t MaxLevel() const { return m_maxLevel; }
    /// Progress within the current level (0 at its start, 1 at its threshold).
    float CurrentXPNormalized() const;

    /// Creation: starts at level 0 with 0 XP unless something initialised it already.
    void Awake();

    std::shared_ptr<ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    int32_t m_level = 0;
    int32_t m_currentXP = 0;
    int32_t m_currentXPTarget = 0;
    int32_t m_lastXPTarget = 0;
    int32_t m_maxLevel = 0;

private:
    int32_t Threshold(int32_t level) const;
    bool AtTopLevel() const { return m_level >= m_maxLevel - 1; }
};

}  // namespace TBGameplay
