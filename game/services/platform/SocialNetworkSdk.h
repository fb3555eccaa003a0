#pragma once
// The social-network SDK as the game uses it: started once, told of app activations.
#include <functional>
#include <memory>

namespace TBGameplay {

/// The social-network SDK interface and the process's current SDK.
class SocialNetworkSdk {
public:
    virtual ~SocialNetworkSdk() = default;
    /// Starts initialising; onInitComplete runs once it has finished (later, not during the call).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    /// True once initialisation has finished.
    virtual bool IsInitialized() const = 0;
    /// Reports that the app became active.
    virtual void ActivateApp() = 0;

    /// The SDK in use (the desktop one unless another was set).
    static SocialNetworkSdk& Current();
    /// Replaces the SDK in use; nullptr restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<SocialNetworkSdk> sdk);
};

/// Desktop SDK: logs what it is told; initialisation completes at the next frame, or when
/// CompleteInitialisation is called.
class SocialNetworkSdkDesktop final : public SocialNetworkSdk {
public:
    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return m_initialized; }
    void ActivateApp() override;
    /// Finishes a pending initialisation now and runs its completion callback.
    void CompleteInitialisation();

    /// Number of Init calls received.
    int InitCalls() const { return m_initCalls; }
    /// Number of activations reported.
    int Activations() const { return m_activations; }

private:
    std::function<void()> m_pendingCompletion;
    bool m_initialized = false;
    int m_initCalls = 0;
    int m_activations = 0;
};

}  // namespace TBGameplay
