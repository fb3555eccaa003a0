#pragma once
// Starts the analytics and social-network SDKs from the first scene and reports app
// activations to the social network: once its initialisation has finished, and at every
// return to the foreground after that. It also fixes the frame-rate target.
#include "game/services/BaseBehaviour.h"

namespace TBGameplay {

/// The SDK start-up component (no fields; nothing calls it).
class Analytics final : public TBCore::BaseBehaviour {
public:
    /// Target frame rate set on creation, frames per second.
    static constexpr int TARGET_FRAME_RATE = 60;

    /// Creation: frame-rate target, social-network initialisation.
    void Awake();
    /// First frame: analytics initialisation.
    void Start();
    /// Resume (paused false) reports an activation once the social network is initialised.
    void OnApplicationPause(bool paused);

private:
    void OnSocialNetworkInitialised();
};

}  // namespace TBGameplay
