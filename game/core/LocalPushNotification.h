#pragma once
// Local push notifications. This game schedules none; the service exists so the framework's
// start-up and pause forwarding have their full shape.
#include <cstdint>
#include <string>

namespace TBCore {

/// The local-notification service.
class LocalPushNotification {
public:
    /// Told of every pause and resume; nothing is pending, so nothing changes.
    void DoOnApplicationPause(bool paused);
    /// Would schedule a notification inMilliseconds from now; this game schedules none (logged).
    void CreateLocalPushNotification(int64_t inMilliseconds, const std::string& title,
                                     const std::string& messageBody, const std::string& cancelKey);
    /// Number of pause or resume notices received.
    int PauseNotices() const { return m_pauseNotices; }

private:
    int m_pauseNotices = 0;
};

}  // namespace TBCore
