/*
 * Stands in for a notification service: pauses and resumes are counted, and a scheduling call
 * leaves just a log line, with the cancel key as its context.
 */
#include "game/core/LocalPushNotification.h"

#include "engine/core/Log.h"

namespace TBCore {

void LocalPushNotification::DoOnApplicationPause(bool) {
    // The flag is ignored, so one pause followed by its resume adds two.
    ++m_pauseNotices;
}

void LocalPushNotification::CreateLocalPushNotification(int64_t inMilliseconds,
                                                        const std::string& title,
                                                        const std::string&,
                                                        const std::string& cancelKey) {
    engine::Log::Info("local notifications are not scheduled in this game (\"" + title + "\" in " +
                          std::to_string(inMilliseconds) + " ms)",
                      cancelKey);
}

}  // namespace TBCore
