#pragma once
// Shows the experience level ("LV 3") and, on a filled image, the progress toward the next
// level. The bar eases upward by a quarter of the remaining distance every m_valueDelay seconds
// (never less than m_stepValue, snapping when closer), and drops at once; a level-up redraws
// the texts and puts the bar at the new level's progress without easing.
//
// From data: {"type": "ExperienceWidget", "m_levelText": "@lv", "m_nextLevelText": "@nextLv",
//             "m_progressImage": "@bar", "m_prefix": "LV"}  (the bar: an Image of type FILLED)
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace TBGameplay {

/// The level and XP bar.
class ExperienceWidget : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<ExperienceWidget>& t);

    /// A new target progress; animated eases from the last announced value, otherwise jumps.
    void SetValue(float newValue, bool animate);
    /// The manager's progress event.
    void HandleXPChanged(float obj) { SetValue(obj, true); }
    /// The manager's level-up event: texts and bar redrawn.
    void HandleLevelUp(int32_t obj, int32_t reward);
    /// Texts from the manager's level, the bar at its progress without easing.
    void Init();
    /// The text of a level text: prefix, a space, the number, a space, suffix.
    static std::string LevelText(const std::string& prefix, int32_t number,
                                 const std::string& suffix);

    void Awake();
    void OnEnable();
    void OnDestroy();

    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_nextLevelText;
    engine::Ref<engine::Image> m_progressImage;
    std::string m_suffix;
    std::string m_prefix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    float m_value = 0;
    float m_followValue = 0;

private:
    engine::Sequence Ease();
    void Refresh();
    // The running easing: one per widget, however often the component is switched.
    engine::SequenceHandle m_ease;
    uint64_t m_xpSubscription = 0;
    uint64_t m_levelSubscription = 0;
};

}  // namespace TBGameplay
