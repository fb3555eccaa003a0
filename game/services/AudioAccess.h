#pragma once
// The hub's access to the audio manager.
#include <memory>

namespace TBAudio {
class AudioManager;
}

namespace TBCore {

/// Forwards to the audio manager.
class AudioAccess {
public:
    /// Access to manager.
    explicit AudioAccess(std::shared_ptr<TBAudio::AudioManager> manager)
        : m_audioManager(std::move(manager)) {}
    /// The manager (nullptr when the start-up had none).
    TBAudio::AudioManager* Manager() const { return m_audioManager.get(); }

private:
    std::shared_ptr<TBAudio::AudioManager> m_audioManager;
};

}  // namespace TBCore
