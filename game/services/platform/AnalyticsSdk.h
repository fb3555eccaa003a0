#pragma once
// The analytics SDK as the game uses it: initialised once, after which it reports on its own.
#include <memory>

namespace TBGameplay {

/// The analytics SDK interface and the process's current SDK.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    /// Starts the SDK (its settings are its own).
    virtual void Initialize() = 0;

    /// The SDK in use (the desktop one unless another was set).
    static AnalyticsSdk& Current();
    /// Replaces the SDK in use; nullptr restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<AnalyticsSdk> sdk);
};

/// Desktop SDK: logs that it was started and sends nothing.
class AnalyticsSdkDesktop final : public AnalyticsSdk {
public:
    void Initialize() override;
    /// Number of Initialize calls received.
    int InitializeCalls() const { return m_initializeCalls; }

private:
    int m_initializeCalls = 0;
};

}  // namespace TBGameplay
