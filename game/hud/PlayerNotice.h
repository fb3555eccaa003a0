#pragma once
// Short notices for the player about the game itself rather than the race: a level that could
// not be loaded and was skipped, progress that cannot be saved. Each shows for a few seconds at
// the top of the screen, over every other screen, one after another; the log says the details.
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The notice box, made on the first notice and kept across scene loads.
class PlayerNotice : public engine::Component {
public:
    /// Seconds each notice stays up.
    static constexpr float SECONDS = 6.0f;

    /// Queues text to be shown to the player (a short sentence); the same text waiting or
    /// showing is not queued again. Added to the run report's "notices" too.
    static void Say(const std::string& text);
    /// The notice showing now ("" when none).
    static std::string Showing();
    /// Every text said since the program started (or the engine was reset).
    static std::vector<std::string> Said();

    void Update();

private:
    static PlayerNotice* Holder();
    void ShowNext();
    std::deque<std::string> m_waiting;
    std::string m_showing;
    float m_shownFor = 0.0f;
    std::vector<std::string> m_said;
    engine::Ref<engine::GameObject> m_box;
    engine::Ref<engine::Text> m_text;
    static inline engine::Ref<PlayerNotice> s_holder;
};
