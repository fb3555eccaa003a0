#pragma once
// Short tips typed out on the race screen over the first races, each shown once over the
// player's whole progress: where the race ends, what makes legs longer, what knocks a racer
// off. Which tips were shown is kept with the player's progress, so a tip seen before a restart
// is not seen again.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
}
namespace TBGameplay {
class TextWriter;
}

/// The race tips, on an always-on holder of the race screen.
class RaceTips : public engine::Component {
public:
    /// Levels (0-based) below this one teach: tips show only on them.
    static constexpr int TEACHING_LEVELS = 3;
    /// Preferences key of the tips shown: bit i set once tip i has been shown.
    static constexpr const char* SHOWN_KEY = "TipsShown";
    /// Seconds of race before the first tip, and between one tip going and the next.
    static constexpr float FIRST_TIP_DELAY = 2.5f;
    static constexpr float TIP_GAP = 6.0f;
    /// Seconds a tip stays up once typing has begun.
    static constexpr float TIP_SECONDS = 5.5f;
    static constexpr int TIP_COUNT = 3;

    static void Reflect(engine::TypeBuilder<RaceTips>& t);

    /// The tips' texts, in the order they are shown.
    static const std::array<std::string, TIP_COUNT>& Texts();
    /// The first tip not yet shown, by the stored bits (-1: all shown).
    static int NextTip(int32_t shownBits);
    /// The tip showing now (-1: none).
    int ShowingTip() const { return m_showing; }

    void OnEnable();
    void Update();

    /// The box the tip is typed in (off while no tip shows).
    engine::Ref<engine::GameObject> m_box;
    /// The typewriter of the box's label.
    engine::Ref<TBGameplay::TextWriter> m_writer;

private:
    void Show(int tip);
    void Hide();
    float m_raceTime = 0.0f;
    float m_nextAt = FIRST_TIP_DELAY;
    float m_shownFor = 0.0f;
    int m_showing = -1;
};
